#pragma once
// The plain warning dialog, the clipboard helper and the application icon.

#include <QDialog>
#include <QIcon>
#include <QString>

class QLabel;

class DlgWarn final : public QDialog {
    Q_OBJECT
public:
    explicit DlgWarn(const QString& text, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgWarn)
    QLabel* label() const { return lbl_; }

private:
    QLabel* lbl_ = nullptr;
};

// Shows the warning dialog with the text and returns when the user closed it.
void show_warn(const QString& text);
// Puts the text on the system clipboard as plain text.
void to_clipboard(const QString& text);
// Full path of a resource file: the compiled-in resources first, the working folder as fallback.
QString icon_path(const QString& name);
// The application icon; an empty icon when the image is missing.
QIcon sys_icon();
