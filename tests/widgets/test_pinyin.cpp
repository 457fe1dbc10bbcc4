// First letters of pinyin: the table built from Unihan and the text conversion the fuzzy searches use.

#include "widgets/zh_pinyin.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestPinyin final : public QObject {
    Q_OBJECT
private slots:
    void pinyin_first_data();
    void pinyin_first();
    void initial_of_code_point_data();
    void initial_of_code_point();
    void table_size();
    void table_matches_unihan();
};

void TestPinyin::pinyin_first_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("country") << QStringLiteral("中华人民共和国") << QStringLiteral("zhrmghg");
    QTest::newRow("letters and digits") << QStringLiteral("abc 123_x") << QStringLiteral("abc 123_x");
    QTest::newRow("lower-cased") << QStringLiteral("ABC") << QStringLiteral("abc");
    QTest::newRow("mixed") << QStringLiteral("ZG新闻 News") << QStringLiteral("zgxw news");
    QTest::newRow("toned vowel a") << QStringLiteral("阿爱") << QStringLiteral("aa");
    QTest::newRow("toned vowel o") << QStringLiteral("欧哦") << QStringLiteral("oo");
    QTest::newRow("toned vowel e") << QStringLiteral("二") << QStringLiteral("e");
    QTest::newRow("syllabic nasals") << QStringLiteral("嗯呣") << QStringLiteral("nm");
    QTest::newRow("beyond the BMP") << QStringLiteral("\U00020000\U00020BBE") << QStringLiteral("hn");
    QTest::newRow("emoji kept") << QStringLiteral("😀中") << QStringLiteral("😀z");
    QTest::newRow("full-width punctuation kept") << QStringLiteral("中，国！") << QStringLiteral("z，g！");
    QTest::newRow("empty") << QString() << QString();
}

void TestPinyin::pinyin_first() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::pinyin_first(text), expected);
}

void TestPinyin::initial_of_code_point_data() {
    QTest::addColumn<uint>("cp");
    QTest::addColumn<char>("initial");
    QTest::newRow("中") << uint(0x4E2D) << 'z';
    QTest::newRow("行, first reading xíng") << uint(0x884C) << 'x';
    QTest::newRow("阿 ā") << uint(0x963F) << 'a';
    QTest::newRow("ext A 㐀") << uint(0x3400) << 'q';
    QTest::newRow("ASCII letter") << uint('A') << char(0);
    QTest::newRow("not a Han character") << uint(0x3001) << char(0);
    QTest::newRow("unassigned high") << uint(0x10FFFF) << char(0);
}

void TestPinyin::initial_of_code_point() {
    QFETCH(uint, cp);
    QFETCH(char, initial);
    QCOMPARE(pinyin_initial(char32_t(cp)), initial);
}

void TestPinyin::table_size() {
    QCOMPARE(pinyin_table_size(), std::size_t(41419));
}

// Every kMandarin entry of the Unihan file the table was built from gives the initial of its first
// reading with the tone mark stripped.
void TestPinyin::table_matches_unihan() {
    const QString file = QStringLiteral("/usr/share/unicode/Unihan_Readings.txt.bz2");
    const QString bzcat = QStandardPaths::findExecutable(QStringLiteral("bzcat"));
    if (!QFile::exists(file) || bzcat.isEmpty())
        QSKIP("Unihan readings are not installed here");
    QProcess p;
    p.start(bzcat, {file});
    QVERIFY(p.waitForFinished(60000));
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    int checked = 0;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3 || parts[1] != "kMandarin" || !parts[0].startsWith("U+"))
            continue;
        bool ok = false;
        const uint cp = parts[0].mid(2).toUInt(&ok, 16);
        QVERIFY(ok);
        // Decomposing the first letter separates the tone mark from the base letter.
        const QString reading = QString::fromUtf8(parts[2]).split(QLatin1Char(' ')).first();
        const QChar base = reading.left(1).normalized(QString::NormalizationForm_D).at(0).toLower();
        QVERIFY2(base.unicode() < 128, parts[0].constData());
        QCOMPARE(pinyin_initial(char32_t(cp)), char(base.unicode()));
        ++checked;
    }
    QCOMPARE(std::size_t(checked), pinyin_table_size());
}

QTEST_GUILESS_MAIN(TestPinyin)
#include "test_pinyin.moc"
