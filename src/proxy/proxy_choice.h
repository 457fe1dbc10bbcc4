#pragma once
// The proxy list: the dialogs and the file app/ui-proxy.yml.

#include "link/json_util.h"

// Runs the proxy list dialog on the list read from the file and returns the records it holds when it
// closes, whether confirmed or not (only "确定" writes the file).
Json show_dlg_proxy_choice();
