// The language choice: how the stored word and the system locale decide, where the choice is kept, the
// settings dialog's row for it, and the catalogue it loads.

#include "common/test_util.h"
#include "notify/dlg_notify_settings.h"
#include "shell/panel_settings.h"
#include "shell/ui_language.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using ui_lang::Choice;
Q_DECLARE_METATYPE(ui_lang::Choice)

class TestUiLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void system_locale_decides_data();
    void system_locale_decides();
    void words_data();
    void words();
    void kept_in_the_panel_settings();
    void settings_dialog_row();
    void english_catalogue_translates();
};

void TestUiLanguage::system_locale_decides_data() {
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("system zh_CN") << Choice::System << "zh_CN" << true;
    QTest::newRow("system zh_TW") << Choice::System << "zh_TW" << true;
    QTest::newRow("system zh_HK") << Choice::System << "zh_HK" << true;
    QTest::newRow("system zh_Hant_MO") << Choice::System << "zh_Hant_MO" << true;
    QTest::newRow("system en_US") << Choice::System << "en_US" << false;
    QTest::newRow("system de_DE") << Choice::System << "de_DE" << false;
    QTest::newRow("system ja_JP") << Choice::System << "ja_JP" << false;
    QTest::newRow("system C") << Choice::System << "C" << false;
    QTest::newRow("chinese on en_US") << Choice::Chinese << "en_US" << true;
    QTest::newRow("english on zh_CN") << Choice::English << "zh_CN" << false;
}

void TestUiLanguage::system_locale_decides() {
    QFETCH(Choice, choice);
    QFETCH(QString, locale);
    QFETCH(bool, chinese);
    QCOMPARE(ui_lang::chinese_ui(choice, QLocale(locale)), chinese);
}

void TestUiLanguage::words_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("written");
    QTest::newRow("system") << "system" << Choice::System << "system";
    QTest::newRow("chinese") << "zh_CN" << Choice::Chinese << "zh_CN";
    QTest::newRow("english") << "en" << Choice::English << "en";
    QTest::newRow("empty") << "" << Choice::System << "system";
    QTest::newRow("unknown") << "fr" << Choice::System << "system";
    QTest::newRow("other case") << "EN" << Choice::System << "system";
}

void TestUiLanguage::words() {
    QFETCH(QString, word);
    QFETCH(Choice, choice);
    QFETCH(QString, written);
    QCOMPARE(ui_lang::choice_of(word), choice);
    QCOMPARE(ui_lang::word_of(ui_lang::choice_of(word)), written);
}

void TestUiLanguage::kept_in_the_panel_settings() {
    QCOMPARE(PanelSettings().ui_language, QStringLiteral("system"));
    QCOMPARE(panel_settings::from_json(Json{{"ui_language", 3}}).ui_language, QStringLiteral("system"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("panel-settings.json"));
    PanelSettings s;
    s.ui_language = QStringLiteral("en");
    s.close_to_tray = true;
    QVERIFY(panel_settings::write(s, file));
    QCOMPARE(panel_settings::read(file), s);
    // The other members survive a change of language.
    s.ui_language = QStringLiteral("zh_CN");
    QVERIFY(panel_settings::write(s, file));
    const PanelSettings back = panel_settings::read(file);
    QCOMPARE(back.ui_language, QStringLiteral("zh_CN"));
    QVERIFY(back.close_to_tray);
}

void TestUiLanguage::settings_dialog_row() {
    PanelSettings current;
    current.ui_language = QStringLiteral("zh_CN");
    DlgNotifySettings dlg(current, false);
    auto* box = tu::part<QComboBox>(dlg, "cb_ui_language");
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("跟随系统"));
    QCOMPARE(box->itemText(1), QStringLiteral("简体中文"));
    QCOMPARE(box->itemText(2), QStringLiteral("English"));
    QCOMPARE(box->currentIndex(), 1);
    QVERIFY(tu::part<QLabel>(dlg, "lbl_ui_language_note")->text().contains(QStringLiteral("下次启动")));
    QCOMPARE(dlg.chosen(), current);
    box->setCurrentIndex(2);
    QCOMPARE(dlg.chosen().ui_language, QStringLiteral("en"));
    box->setCurrentIndex(0);
    QCOMPARE(dlg.chosen().ui_language, QStringLiteral("system"));
    // An unknown stored word shows as following the system.
    current.ui_language = QStringLiteral("fr");
    DlgNotifySettings odd(current, false);
    QCOMPARE(tu::part<QComboBox>(odd, "cb_ui_language")->currentIndex(), 0);
}

void TestUiLanguage::english_catalogue_translates() {
    QTranslator t;
    QVERIFY(t.load(ui_lang::english_catalogue()));
    QCOMPARE(t.translate("DlgNotifySettings", "界面语言"), QStringLiteral("Language"));
    QCOMPARE(t.translate("DlgNotifySettings", "跟随系统"), QStringLiteral("Follow the system"));
}

QTEST_MAIN(TestUiLanguage)
#include "test_ui_language.moc"
