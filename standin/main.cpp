// tovrik-standin: a local service that keeps the background service's contract for demos and tests.

#include "info_args.h"
#include "options.h"
#include "standin_app.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const std::string help = "tovrik-standin: a stand-in for the panel's background service, for demos and tests.\n" +
                             options_usage().toStdString() + "\n       tovrik-standin --help | --version\n";
    if (const auto code = about::answer_info_args(argc, argv, "tovrik-standin", help))
        return *code;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tovrik-standin"));
    QString error;
    const auto opts = parse_options(QCoreApplication::arguments().mid(1), &error);
    if (!opts) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(error), qPrintable(options_usage()));
        return 2;
    }
    if (opts->exit_with_parent) {
        // Ends with the test that started it, even when that test dies without stopping it.
        const pid_t parent = ::getppid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            return 1;
    }
    StandinApp standin(*opts);
    if (!standin.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("READY http=%u ws=%u\n", standin.transport().http_port(), standin.transport().ws_port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
