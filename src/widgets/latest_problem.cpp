#include "widgets/latest_problem.h"

WLatestProblem::WLatestProblem(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("latest_problem"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setStyleSheet(QStringLiteral("color: #c0392b;"));
    setContentsMargins(4, 2, 4, 2);
    hide();
}

void WLatestProblem::show_problem(const QString& problem, const QDateTime& at) {
    const QString text = problem.trimmed();
    if (text.isEmpty())
        return;
    problem_ = text;
    setText(at.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  ") + text);
    show();
}

void WLatestProblem::clear_problem() {
    problem_.clear();
    clear();
    hide();
}
