#pragma once
// The application font: Simplified Chinese glyph forms whatever the locale, colour emoji as fallback.

#include <QStringList>

// Families in order of preference. Without an explicit SC family, a non-Chinese locale (LANG=C) makes
// the CJK font pick its Japanese forms for the shared Han code points.
QStringList panel_font_families();
// Sets the application's default font to panel_font_families(), keeping the platform's size.
void apply_panel_fonts();
