#pragma once
// The language the panel speaks. Chinese is the source language of every text; English comes from
// translations/panel_en.ts, compiled into the resources. The choice is the "ui_language" member of the
// panel's settings, read once at start, so a changed choice applies at the next start.

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace ui_lang {

enum class Choice { System, Chinese, English };

// The settings' word for a choice: "system", "zh_CN" or "en"; any other word reads as System.
Choice choice_of(const QString& word);
QString word_of(Choice c);

// Whether the panel shows its Chinese texts: the stored choice, or with System the system's first UI
// language being any Chinese (any script, any country). Every other language gets English.
bool chinese_ui(Choice c, const QLocale& system);

// The resource path of the panel's English catalogue.
QString english_catalogue();

// Installs the translators for the language shown: the English catalogue when !chinese, and Qt's own
// translations (buttons and standard dialogs) for that language. False when the catalogue could not be
// loaded; the panel then stays in Chinese.
bool install_translators(QCoreApplication& app, bool chinese);

// The whole start-up step: the stored choice from the settings file, weighed against the system locale.
void apply_at_start(QCoreApplication& app);

} // namespace ui_lang
