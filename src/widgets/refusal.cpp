#include "widgets/refusal.h"

#include <QLabel>
#include <QLineEdit>

QLabel* make_refusal_line(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("refusal"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #c0392b;"));
    line->hide();
    return line;
}

void refuse(QLabel* line, const QString& reason, QWidget* field) {
    line->setText(reason);
    line->show();
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

void clear_refusal(QLabel* line) {
    line->clear();
    line->hide();
}
