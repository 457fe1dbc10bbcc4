#include "account/login_recall.h"

void LoginRecall::sent(LoginStep step, const QString& typed) {
    sent_step_ = step;
    typed_ = typed;
    lines_.clear();
}

void LoginRecall::heard(const QString& line) {
    // Only what follows a send can explain a refusal of it.
    if (!sent_step_)
        return;
    lines_ << line;
    while (lines_.size() > kMaxLines)
        lines_.removeFirst();
}

PromptStart LoginRecall::asked(LoginStep step) {
    PromptStart start;
    if (sent_step_ == step) {
        start.refused = true;
        start.typed = typed_;
        start.service_reason = refusal_reason_line(lines_);
    }
    reset();
    return start;
}

void LoginRecall::reset() {
    sent_step_.reset();
    typed_.clear();
    lines_.clear();
}

namespace {

bool marked_as_warning(const QString& line) {
    QString text = line;
    text.remove(QLatin1Char(' '));
    return text.startsWith(QChar(0x2757)) || text.startsWith(QChar(0x26A0));
}

} // namespace

QString refusal_reason_line(const QStringList& lines) {
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (marked_as_warning(*it))
            return *it;
    }
    return lines.isEmpty() ? QString() : lines.last();
}
