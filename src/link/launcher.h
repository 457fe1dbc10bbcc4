#pragma once
// Local paths below the current working folder, and launching the background service.

#include <QString>

namespace svc {

// Each path is worked out from the current working folder at the moment of the call.
QString exe_path();           // app/start2.bat (creates app/)
QString exe_work_dir();       // app
QString close_all_cfg_path(); // config/close-all-cfg (creates config/)
QString ui_proxy_cfg_path();  // app/ui-proxy.yml (creates app/)
// Creates the folder with any missing parents when it does not exist.
void verify_gen_dir(const QString& dir);

// Unix seconds (with fraction) of the last launch attempt; 0 until the first one.
extern double glb_last_start;

// Starts the start script detached, with `app` as its working folder, then waits 0.5 s and pings up to
// 50 times, 0.1 s apart. False when a launch was attempted less than 60 s ago (nothing is started then)
// or when the service never answered.
bool lauch_exe_step();

// Starts `/bin/sh script` in its own session with `work_dir` as working folder and returns at once.
// The script path is passed as one argument, never through a command string.
bool start_script_detached(const QString& script, const QString& work_dir);

// The two launch warnings, {p} being the start script's full path.
QString startup_launch_warning();
QString toolbar_launch_warning();

} // namespace svc
