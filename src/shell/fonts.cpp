#include "shell/fonts.h"

#include <QApplication>
#include <QFont>

QStringList panel_font_families() {
    return {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")};
}

void apply_panel_fonts() {
    QFont f = QApplication::font();
    f.setFamilies(panel_font_families());
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}
