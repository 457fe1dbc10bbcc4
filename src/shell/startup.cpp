#include "shell/startup.h"

#include "link/dlg_warn.h"
#include "link/http_req.h"

#include <QApplication>
#include <QMainWindow>

int run_panel(int argc, char** argv) {
    svc::http_global_init();
    QApplication app(argc, argv);
    app.setWindowIcon(sys_icon());
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("TovrikTG助手"));
    w.showMaximized();
    return app.exec();
}
