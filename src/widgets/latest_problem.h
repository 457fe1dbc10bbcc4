#pragma once
// The latest refusal or error of a service, said where the user looks: under the buttons that start it,
// not only in a log list behind a radio button or in a notice that is gone. The service's own text (plain
// text, in the warning colour) after the local time it came, so that a refusal repeated by a second click
// reads as new; hidden while there is none.

#include <QDateTime>
#include <QLabel>
#include <QString>

class WLatestProblem final : public QLabel {
    Q_OBJECT
public:
    explicit WLatestProblem(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WLatestProblem)

    // Shows `problem` as the latest one, replacing what was shown; a blank text changes nothing.
    void show_problem(const QString& problem, const QDateTime& at = QDateTime::currentDateTime());
    // Hides the line (the next start, or the service reported running).
    void clear_problem();
    // The text shown, without its time; empty while none is shown.
    QString problem() const { return problem_; }

private:
    QString problem_;
};
