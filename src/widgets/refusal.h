#pragma once
// Why an action of a dialog did nothing: a short reason shown in the dialog itself, so that a refused
// "确定" never looks like a button that does not work. The dialog stays open and keeps what was typed.

#include <QString>

class QLabel;
class QWidget;

// The reason line: plain text in the warning colour, object name "refusal", hidden until a refusal.
QLabel* make_refusal_line(QWidget* parent);
// Shows the reason and puts the focus on the field at fault (when given), its text selected for retyping.
void refuse(QLabel* line, const QString& reason, QWidget* field = nullptr);
// Hides the reason again.
void clear_refusal(QLabel* line);
