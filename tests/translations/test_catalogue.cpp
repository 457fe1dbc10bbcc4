// The English catalogue: complete, faithful to the sources' placeholders and line breaks, in step with
// the texts the sources mark, and the same as what the program loads from its resources.

#include "shell/ui_language.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <vector>

namespace {

struct Message {
    QString context, source, translation, type;
};

// Every message of a .ts file, in file order.
std::vector<Message> read_ts(const QString& path, QString* error) {
    std::vector<Message> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return out;
    }
    QXmlStreamReader xml(&f);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            m = Message{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            m.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            m.translation = xml.readElementText();
            out.push_back(m);
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return out;
}

QString repo_ts() {
    return QStringLiteral(PANEL_SOURCE_DIR "/translations/panel_en.ts");
}

// The placeholders of a text, sorted: %1 .. %99 (also %L1 and %n) and {name}.
QStringList placeholders(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(%L?\d{1,2}|%n|\{\w+\})"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    out.sort();
    return out;
}

QString where(const Message& m) {
    return m.context + QStringLiteral(" / ") + m.source.left(60);
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholders_are_found_data();
    void placeholders_are_found();
    void every_text_has_a_finished_translation();
    void translations_keep_placeholders_and_line_breaks();
    void catalogue_holds_exactly_the_marked_texts();
    void contexts_are_the_codes_own();
    void built_catalogue_matches_the_file();
};

// The helper the checks rely on sees what a translator could drop.
void TestCatalogue::placeholders_are_found_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("none") << "plain 100%" << QStringList();
    QTest::newRow("numbered") << "%2 of %1" << QStringList{"%1", "%2"};
    QTest::newRow("localized and plural") << "%L1 / %n" << QStringList{"%L1", "%n"};
    QTest::newRow("named") << "at {p} and {count}" << QStringList{"{count}", "{p}"};
    QTest::newRow("two digits") << "%12" << QStringList{"%12"};
}

void TestCatalogue::placeholders_are_found() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QCOMPARE(placeholders(text), found);
}

void TestCatalogue::every_text_has_a_finished_translation() {
    QString error;
    const auto messages = read_ts(repo_ts(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.empty());
    QStringList bad;
    for (const Message& m : messages) {
        if (!m.type.isEmpty() || m.translation.trimmed().isEmpty())
            bad << where(m) + QStringLiteral(" [") + (m.type.isEmpty() ? QStringLiteral("empty") : m.type) +
                       QLatin1Char(']');
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

void TestCatalogue::translations_keep_placeholders_and_line_breaks() {
    QString error;
    const auto messages = read_ts(repo_ts(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList bad;
    for (const Message& m : messages) {
        if (m.translation.isEmpty())
            continue; // reported by the completeness check
        if (placeholders(m.source) != placeholders(m.translation))
            bad << where(m) + QStringLiteral(" placeholders ") + placeholders(m.source).join(QLatin1Char(',')) +
                       QStringLiteral(" -> ") + placeholders(m.translation).join(QLatin1Char(','));
        if (m.source.count(QLatin1Char('\n')) != m.translation.count(QLatin1Char('\n')))
            bad << where(m) + QStringLiteral(" line breaks %1 -> %2")
                                  .arg(m.source.count(QLatin1Char('\n')))
                                  .arg(m.translation.count(QLatin1Char('\n')));
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

// lupdate over the sources finds the same texts as the catalogue holds: a new text without a translation,
// or a translation of a text that is gone, both fail here.
void TestCatalogue::catalogue_holds_exactly_the_marked_texts() {
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(LUPDATE_BIN),
            {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
             QStringLiteral(PANEL_SOURCE_DIR "/src"), QStringLiteral("-ts"), fresh});
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAll().constData());
    QString error;
    const auto found = read_ts(fresh, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto held = read_ts(repo_ts(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    std::set<std::pair<QString, QString>> in_sources, in_catalogue;
    for (const Message& m : found)
        in_sources.insert({m.context, m.source});
    for (const Message& m : held)
        in_catalogue.insert({m.context, m.source});
    QStringList bad;
    for (const auto& [c, s] : in_sources) {
        if (!in_catalogue.count({c, s}))
            bad << QStringLiteral("not in the catalogue: ") + c + QStringLiteral(" / ") + s;
    }
    for (const auto& [c, s] : in_catalogue) {
        if (!in_sources.count({c, s}))
            bad << QStringLiteral("no longer in the sources: ") + c + QStringLiteral(" / ") + s;
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

// lupdate files a text it cannot tie to its class under Qt's own classes (for instance a tr() right after
// a QCoreApplication::translate() call whose text is not a literal); the program then looks the text up
// under its own class and never finds it.
void TestCatalogue::contexts_are_the_codes_own() {
    QString error;
    const auto messages = read_ts(repo_ts(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList bad;
    for (const Message& m : messages) {
        if (m.context.isEmpty() || m.context == QLatin1String("QCoreApplication") ||
            m.context == QLatin1String("QObject"))
            bad << where(m);
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

void TestCatalogue::built_catalogue_matches_the_file() {
    QTranslator t;
    QVERIFY(t.load(ui_lang::english_catalogue()));
    QString error;
    const auto messages = read_ts(repo_ts(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList bad;
    for (const Message& m : messages) {
        const QString got = t.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData(), nullptr);
        if (got != m.translation)
            bad << where(m) + QStringLiteral(" -> ") + got;
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
