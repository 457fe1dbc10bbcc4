#include "link/push_log.h"

Q_LOGGING_CATEGORY(lcPush, "panel.push")
