#pragma once
// Outside text must never be read as rich text by a label, tooltip or message box.

#include <QLabel>
#include <QString>

// A tooltip that shows `text` literally, line breaks kept, even when it holds HTML tags.
inline QString plain_tip(const QString& text) {
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// A label whose text is always shown literally.
inline QLabel* plain_label(const QString& text, QWidget* parent = nullptr) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}
