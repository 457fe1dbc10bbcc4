#include "widgets/caption_icon.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>
#include <functional>

namespace {
// The GUI thread is the only user of both caches.
QString cache_key(const QString& caption, const QFont& font) {
    return font.key() + QLatin1Char('\n') + caption;
}

QHash<QString, QPixmap>& pixmaps() {
    // Emptied while the application still exists: pixmaps must not outlive it.
    static QHash<QString, QPixmap>* cache = [] {
        qAddPostRoutine([] { pixmaps().clear(); });
        return new QHash<QString, QPixmap>();
    }();
    return *cache;
}

// The size hint of a button of one kind (push or tool button) showing `caption` in `font`, measured the first
// time only.
QSize remembered_hint(QLatin1Char kind, const QString& caption, const QFont& font,
                      const std::function<QSize()>& measure) {
    static QHash<QString, QSize> hints;
    const QString key = kind + cache_key(caption, font);
    auto it = hints.find(key);
    if (it == hints.end())
        it = hints.insert(key, measure());
    return *it;
}
} // namespace

QPixmap caption_pixmap(const QString& caption, const QFont& font) {
    const qreal ratio = qApp->devicePixelRatio();
    const QString key = cache_key(caption, font) + QLatin1Char('\n') + QString::number(ratio);
    auto it = pixmaps().find(key);
    if (it != pixmaps().end())
        return *it;
    const QSize size = QFontMetrics(font).size(Qt::TextSingleLine, caption).expandedTo(QSize(1, 1));
    QPixmap pm(size * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setFont(font);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextSingleLine, caption);
    p.end();
    return *pixmaps().insert(key, pm);
}

void show_caption_as_icon(QToolButton* button) {
    const QPixmap pm = caption_pixmap(button->text(), button->font());
    if (QAction* a = button->defaultAction())
        a->setIcon(QIcon(pm));
    else
        button->setIcon(QIcon(pm));
    button->setIconSize(pm.deviceIndependentSize().toSize());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

QSize CaptionButton::sizeHint() const {
    return remembered_hint(QLatin1Char('p'), text(), font(), [this] { return QPushButton::sizeHint(); });
}

void CaptionButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QPixmap pm = caption_pixmap(opt.text, font());
    opt.text.clear();
    opt.icon = QIcon(pm);
    opt.iconSize = pm.deviceIndependentSize().toSize();
    p.drawControl(QStyle::CE_PushButton, opt);
}

CachedToolButton::CachedToolButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
}

QSize CachedToolButton::sizeHint() const {
    return remembered_hint(QLatin1Char('t'), text(), font(), [this] { return QToolButton::sizeHint(); });
}

// A tool button needs its whole caption: its smallest size is its size.
QSize CachedToolButton::minimumSizeHint() const {
    return sizeHint();
}
