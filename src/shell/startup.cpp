#include "shell/startup.h"

#include "account/w_td_login.h"
#include "link/http_req.h"
#include "link/launcher.h"
#include "link/ws_wrapper.h"
#include "notify/panel_notify.h"
#include "proxy/proxy_choice.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/panel_settings.h"
#include "shell/ui_language.h"
#include "shell/window_memory.h"
#include "stats/stats_history.h"
#include "stats/stats_store.h"
#include "widgets/app_filters.h"
#include "widgets/dlg_warn.h"
#include "widgets/glb_vars.h"
#include "widgets/held_loads.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>

namespace {

// What there is to say about the panel's own settings file (set aside at start, not written) goes to the
// account log once the pages exist; what was said before waits for it.
void report_settings_file(MainWindow& window) {
    window.when_pages_built([w = QPointer<MainWindow>(&window)] {
        panel_settings::set_reporter([w](const QString& line) {
            if (WTdLogin* account = w ? w->page<WTdLogin>() : nullptr)
                account->on_ws_notify_str(Json(js::ss(line)));
        });
    });
}

} // namespace

void prepare_service() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        set_screen_size(size.width(), size.height());
    }
    // First start: ask for proxies before anything reaches out; the answer is not sent to the service.
    if (!QFileInfo::exists(svc::ui_proxy_cfg_path()))
        show_dlg_proxy_choice();
    if (!svc::http_ping_ok() && !svc::lauch_exe_step())
        show_warn(svc::startup_launch_warning());
}

std::unique_ptr<MainWindow> open_main_window(WSWrapper* worker) {
    prepare_service();
    // The window shows first, with the page shown at start; the other pages are built once it has been
    // painted, and then the pages' documents follow.
    auto* held = new HeldLoads();
    auto w = std::make_unique<MainWindow>(worker, nullptr, MainWindow::PageBuild::ShownFirst);
    new PanelNotify(w.get()); // desktop notices, the tray icon and their settings; a child of the window
    report_settings_file(*w);
    w->start_push_thread();
    window_memory::show_remembered(*w, panel_settings::current().window);
    held->set_before_run([window = w.get()] { window->build_hidden_pages(); });
    held->run_after_first_paint(w.get());
    return w;
}

void set_up_application(QApplication& app) {
    ui_lang::apply_at_start(app);
    app.setWindowIcon(sys_icon());
    install_panel_filters(&app);
    apply_panel_fonts();
    panel_settings::load();
}

int run_panel(int argc, char** argv) {
    svc::http_global_init();
    // The push channel's worker exists before the application object.
    auto* worker = new WSWrapper();
    QApplication app(argc, argv);
    set_up_application(app);
    // Made before the window, so that it outlives the charts and listeners the window holds.
    stats::StatsStore history(stats::StatsStore::default_path());
    const std::unique_ptr<MainWindow> window = open_main_window(worker);
    stats::attach_stats_history(*window, history);
    return app.exec();
}
