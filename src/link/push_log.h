#pragma once
// The logging category of the push path (worker, router, handlers): "panel.push". Enable its debug output
// with QT_LOGGING_RULES="panel.push.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPush)
