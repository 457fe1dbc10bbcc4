// First letters of pinyin: the table built from Unihan and the text conversion the fuzzy searches use.

#include "widgets/zh_pinyin.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

namespace {

// The lines of the Unihan readings file the tables were built from; empty when it is not installed.
QList<QByteArray> unihan_lines() {
    const QString file = QStringLiteral("/usr/share/unicode/Unihan_Readings.txt.bz2");
    const QString bzcat = QStandardPaths::findExecutable(QStringLiteral("bzcat"));
    if (!QFile::exists(file) || bzcat.isEmpty())
        return {};
    QProcess p;
    p.start(bzcat, {file});
    if (!p.waitForFinished(60000))
        return {};
    return p.readAllStandardOutput().split('\n');
}

} // namespace

class TestPinyin final : public QObject {
    Q_OBJECT
private slots:
    void pinyin_first_data();
    void pinyin_first();
    void initial_of_code_point_data();
    void initial_of_code_point();
    void table_size();
    void table_matches_unihan();
    void every_reading_data();
    void every_reading();
    void initials_of_code_point_data();
    void initials_of_code_point();
    void several_readings_match_unihan();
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
    const QList<QByteArray> lines = unihan_lines();
    if (lines.isEmpty())
        QSKIP("Unihan readings are not installed here");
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

void TestPinyin::every_reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("found");
    QTest::newRow("重庆 zq") << QStringLiteral("重庆") << "zq" << true;
    QTest::newRow("重庆 cq") << QStringLiteral("重庆") << "cq" << true;
    QTest::newRow("银行 yh") << QStringLiteral("银行") << "yh" << true;
    QTest::newRow("银行 yx") << QStringLiteral("银行") << "yx" << true;
    QTest::newRow("长沙 cs") << QStringLiteral("长沙") << "cs" << true;
    QTest::newRow("长沙 zs") << QStringLiteral("长沙") << "zs" << true;
    QTest::newRow("行长 hz") << QStringLiteral("行长") << "hz" << true;
    QTest::newRow("行长 xc") << QStringLiteral("行长") << "xc" << true;
    QTest::newRow("one character alone") << QStringLiteral("行") << "h" << true;
    QTest::newRow("a reading no character has") << QStringLiteral("重庆") << "zc" << false;
    QTest::newRow("upper case never matches initials") << QStringLiteral("重庆") << "CQ" << false;
    QTest::newRow("single reading stays single") << QStringLiteral("中国") << "cg" << false;
    QTest::newRow("inside a longer title") << QStringLiteral("ZG重庆新闻") << "zgcqxw" << true;
    QTest::newRow("around other characters") << QStringLiteral("a重b") << "acb" << true;
    QTest::newRow("after an emoji") << QStringLiteral("😀长沙") << "cs" << true;
    QTest::newRow("emoji and reading together") << QStringLiteral("😀长沙") << QStringLiteral("😀z") << true;
    QTest::newRow("needle longer than the text") << QStringLiteral("行") << "hh" << false;
    QTest::newRow("needle is the text itself") << QStringLiteral("CQ重庆") << "CQ" << true;
    QTest::newRow("first reading as before") << QStringLiteral("中华人民共和国") << "rmg" << true;
    QTest::newRow("empty needle") << QStringLiteral("重庆") << "" << true;
}

void TestPinyin::every_reading() {
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, found);
    QCOMPARE(pinyin_match(text, needle), found);
    QCOMPARE(PinyinKey(text).contains(needle) || text.contains(needle), found);
    // What the first readings alone find is still found.
    if (::pinyin_first(text).contains(needle))
        QVERIFY(found);
}

void TestPinyin::initials_of_code_point_data() {
    QTest::addColumn<uint>("cp");
    QTest::addColumn<QString>("letters");
    QTest::newRow("重 zhòng chóng tóng") << uint(0x91CD) << "ctz";
    QTest::newRow("行 háng xíng héng") << uint(0x884C) << "hx";
    QTest::newRow("长 cháng zhǎng") << uint(0x957F) << "cz";
    QTest::newRow("中 one initial") << uint(0x4E2D) << "z";
    QTest::newRow("not a Han character") << uint(0x3001) << "";
    QTest::newRow("ASCII letter") << uint('a') << "";
}

void TestPinyin::initials_of_code_point() {
    QFETCH(uint, cp);
    QFETCH(QString, letters);
    QString got;
    const std::uint32_t mask = pinyin_initials(char32_t(cp));
    for (char l = 'a'; l <= 'z'; ++l) {
        if (mask & (1u << (l - 'a')))
            got += QLatin1Char(l);
    }
    QCOMPARE(got, letters);
}

// Every Mandarin reading in the Unihan file (kMandarin, kHanyuPinyin, kHanyuPinlu, kXHC1983, kTGHZ2013)
// has its initial among the code point's initials.
void TestPinyin::several_readings_match_unihan() {
    const QList<QByteArray> lines = unihan_lines();
    if (lines.isEmpty())
        QSKIP("Unihan readings are not installed here");
    const QSet<QByteArray> fields{"kMandarin", "kHanyuPinyin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013"};
    const QRegularExpression reading(QStringLiteral("(?:^|[ :,])([^ :,(0-9.]+)"));
    int checked = 0;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3 || !fields.contains(parts[1]) || !parts[0].startsWith("U+"))
            continue;
        bool ok = false;
        const uint cp = parts[0].mid(2).toUInt(&ok, 16);
        QVERIFY(ok);
        auto it = reading.globalMatch(QString::fromUtf8(parts[2]));
        while (it.hasNext()) {
            const QString r = it.next().captured(1);
            const QChar base = r.left(1).normalized(QString::NormalizationForm_D).at(0).toLower();
            if (base < QLatin1Char('a') || base > QLatin1Char('z'))
                continue;
            QVERIFY2(pinyin_initials(char32_t(cp)) & (1u << (base.unicode() - 'a')),
                     qPrintable(QString::fromLatin1(parts[0]) + QLatin1Char(' ') + r));
            ++checked;
        }
    }
    QVERIFY(checked > 41419);
}

QTEST_GUILESS_MAIN(TestPinyin)
#include "test_pinyin.moc"
