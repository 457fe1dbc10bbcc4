#pragma once
// Emoji captions drawn once. The text engine lays out a colour emoji and decodes its bitmap again every time
// it measures or paints one, and a plan table holds thousands of small buttons captioned with a few emoji:
// each distinct caption is drawn once per font into a pixmap here, and the buttons show that pixmap. Their
// texts (and their actions' texts) stay the captions.

#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

class QFont;

// `caption` drawn in `font` at the application's pixel ratio, once per caption, font and ratio.
QPixmap caption_pixmap(const QString& caption, const QFont& font);
// Shows the caption of a tool button (or of its default action) as its icon drawn once.
void show_caption_as_icon(QToolButton* button);

// A push button that paints its caption from caption_pixmap and measures it once per caption and font.
class CaptionButton final : public QPushButton {
    Q_OBJECT
public:
    CaptionButton(const QString& caption, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CaptionButton)
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A flat tool button that measures its caption once per caption and font.
class CachedToolButton final : public QToolButton {
    Q_OBJECT
public:
    explicit CachedToolButton(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CachedToolButton)
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
