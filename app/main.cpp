#include "info_args.h"
#include "shell/startup.h"

#include <QGuiApplication>

namespace {

const char* const HELP_TEXT =
    "Usage: tovrik-panel [--help] [--version]\n"
    "\n"
    "TovrikTG助手, the control panel of a local background service that holds a Telegram account and runs\n"
    "the crawler, bulk replace/delete, clone and button bot services.\n"
    "\n"
    "The panel keeps app/ and config/ below the folder it starts in and starts the service through\n"
    "app/start2.bat there. The menu entry runs tovrik-panel-launch, which starts the panel in\n"
    "${XDG_DATA_HOME:-$HOME/.local/share}/tovrik-panel/.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "Qt's own options (for example -platform xcb) are handed to Qt.\n";

} // namespace

int main(int argc, char** argv) {
    if (const auto code = about::answer_info_args(argc, argv, "tovrik-panel", HELP_TEXT))
        return *code;
    // Names the installed menu entry, so that the desktop shows the window with its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TOVRIK_APP_ID));
    return run_panel(argc, argv);
}
