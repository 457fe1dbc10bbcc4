#include "proxy/proxy_choice.h"

// Placeholder until the proxy dialogs land.
Json show_dlg_proxy_choice() { return Json::array(); }
