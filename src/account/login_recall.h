#pragma once
// What the panel remembers of a login between two requests of the service. The service asks for the phone
// number, the code or the password again when it did not take what it was sent, and logs why on the account
// bus; the prompt it then opens says that it was refused, with the service's reason, and keeps what the user
// typed. No widgets, no requests here.

#include <QString>
#include <QStringList>
#include <optional>

// The login steps the service asks for (in the main window's order of its prompts).
enum class LoginStep { AuthCode, Phone, Password };

// How a login prompt opens.
struct PromptStart {
    QString typed;          // the field's text at opening
    bool refused = false;   // the service asked again for what it had just been sent
    QString service_reason; // the account log line that says why (empty when it logged none)
    bool hide_text = false; // the field shows dots unless it is being edited ("隐藏电话号码")
};

class LoginRecall final {
public:
    // The prompt of `step` was confirmed with `typed`, which went to the service.
    void sent(LoginStep step, const QString& typed);
    // A log line the service pushed on the account bus.
    void heard(const QString& line);
    // The service asks for `step`, and its prompt opens: a request for the step that was sent last, with no
    // other step asked for since, is a refusal, and the prompt opens with what was typed and the reason.
    // What was sent is forgotten either way: the next request of the same step starts afresh.
    PromptStart asked(LoginStep step);
    // The login ended (it succeeded, or the account logged out): nothing left to explain.
    void reset();

    // At most this many lines are kept between a send and the next request.
    static constexpr int kMaxLines = 20;

private:
    std::optional<LoginStep> sent_step_;
    QString typed_;
    QStringList lines_; // heard since the send, oldest first
};

// Of the lines heard since a send, the one that best says why the service asked again: the newest that the
// service marks as a warning (beginning, ASCII blanks aside, with "❗" or "⚠"), else the newest; empty
// without lines.
QString refusal_reason_line(const QStringList& lines);
