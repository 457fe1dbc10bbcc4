#include "shell/ui_language.h"

#include "shell/panel_settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace ui_lang {

namespace {

struct Word {
    Choice choice;
    const char* word;
};
const Word kWords[] = {{Choice::System, "system"}, {Choice::Chinese, "zh_CN"}, {Choice::English, "en"}};

} // namespace

Choice choice_of(const QString& word) {
    for (const Word& w : kWords) {
        if (word == QLatin1String(w.word))
            return w.choice;
    }
    return Choice::System;
}

QString word_of(Choice c) {
    for (const Word& w : kWords) {
        if (w.choice == c)
            return QString::fromLatin1(w.word);
    }
    return QStringLiteral("system");
}

bool chinese_ui(Choice c, const QLocale& system) {
    if (c != Choice::System)
        return c == Choice::Chinese;
    const QStringList langs = system.uiLanguages();
    const QLocale first = langs.isEmpty() ? system : QLocale(langs.first());
    return first.language() == QLocale::Chinese;
}

QString english_catalogue() {
    return QStringLiteral(":/i18n/panel_en.qm");
}

bool install_translators(QCoreApplication& app, bool chinese) {
    bool ok = true;
    if (!chinese) {
        auto* panel = new QTranslator(&app);
        ok = panel->load(english_catalogue());
        if (ok)
            QCoreApplication::installTranslator(panel);
        else
            delete panel;
    }
    // Qt's own texts are English at the source, so only Chinese needs a catalogue of them.
    if (chinese || !ok) {
        auto* qt = new QTranslator(&app);
        if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
    return ok;
}

void apply_at_start(QCoreApplication& app) {
    const PanelSettings stored = panel_settings::read(panel_settings::path());
    install_translators(app, chinese_ui(choice_of(stored.ui_language), QLocale::system()));
}

} // namespace ui_lang
