// Log lists: the unimportant-line clean-up, the 500-line limit, copying a line, the progress bars of the
// all-log widget and the log area of the status pages.

#include "common/full_disk.h"
#include "common/test_util.h"
#include "item_clicks.h"
#include "widgets/log_list.h"
#include "widgets/plain_text.h"
#include "widgets/ui_consts.h"
#include "widgets/zh_pinyin.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString EXCL = QStringLiteral("\u2757\uFE0F"); // ❗️
const QString FLAG = QStringLiteral("\u26F3\uFE0F"); // ⛳️

QString clipboard() {
    return QGuiApplication::clipboard()->text();
}

// Rows given top to bottom: "L..." lines are unimportant, others important.
QStringList lines(const QString& spec) {
    QStringList out;
    int n = 0;
    for (const QChar c : spec)
        out << (c == QLatin1Char('L') ? FLAG + QStringLiteral(" light %1").arg(n++)
                                      : QStringLiteral("info %1").arg(n++));
    return out;
}

// What a list holds after each line is pushed on its own (top first): the line goes on top; with
// clean-up, unimportant lines below the fifth go; then the oldest lines beyond 500.
void reference_push(QStringList& rows, const QString& line, bool clean_up) {
    rows.prepend(line);
    if (clean_up) {
        for (qsizetype i = rows.size() - 1; i > 4; --i) {
            if (is_light_log(rows[i]))
                rows.removeAt(i);
        }
    }
    while (rows.size() > HIGH_LOG_LEN)
        rows.removeLast();
}

// A small deterministic generator, so that each case is the same on every run.
class Lines final {
public:
    explicit Lines(quint32 seed) : state_(seed) {}
    QString next(int light_percent) {
        const int n = count_++;
        return roll() % 100 < static_cast<quint32>(light_percent) ? FLAG + QStringLiteral(" light %1").arg(n)
                                                                  : QStringLiteral("info %1").arg(n);
    }
    quint32 roll() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

private:
    quint32 state_;
    int count_ = 0;
};

QStringList user_data(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->data(Qt::UserRole).toString();
    return out;
}

// The texts of the rows the filter lets through, top first.
QStringList shown(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) {
        if (!list.isRowHidden(i))
            out << list.item(i)->text();
    }
    return out;
}

} // namespace

class TestLogList final : public QObject {
    Q_OBJECT
private slots:
    void unimportant_lines_data();
    void unimportant_lines();
    void clean_up_data();
    void clean_up();
    void unimportant_line_leaves_after_five_newer();
    void five_unimportant_lines_then_a_sixth();
    void line_501_drops_the_oldest_data();
    void line_501_drops_the_oldest();
    void only_text_values_are_added();
    void double_click_copies_wrapped_line();
    void copy_without_data_leaves_placeholder();
    void all_log_widget_at_start();
    void upload_progress_data();
    void upload_progress();
    void download_progress_data();
    void download_progress();
    void all_log_clear();
    void log_area_data();
    void log_area();
    void batch_matches_line_by_line_data();
    void batch_matches_line_by_line();
    void nested_batch_keeps_order();
    void clearing_in_a_batch_drops_earlier_lines();
    void lines_put_in_by_others_are_cleaned_up();
    void flush_shows_lines_within_a_batch();
    void filter_data();
    void filter();
    void lines_arriving_while_filtered();
    void export_saves_every_line_oldest_first();
    void export_cancelled_writes_nothing();
    void export_on_a_full_disk_keeps_the_old_file();
    void export_through_a_link_writes_its_target();
    void every_log_list_has_filter_and_export();
    void scroll_bar_leaves_the_export_button_free();
};

void TestLogList::unimportant_lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("light");
    QTest::newRow("exclamation") << EXCL + QStringLiteral(" 重试") << true;
    QTest::newRow("flag") << FLAG + QStringLiteral(" 请求速度") << true;
    QTest::newRow("blanks before") << QStringLiteral("  ") + EXCL << true;
    QTest::newRow("blank between emoji and selector") << QStringLiteral("\u2757 \uFE0F x") << true;
    QTest::newRow("no variation selector") << QStringLiteral("\u2757 x") << false;
    QTest::newRow("flag without selector") << QStringLiteral("\u26F3") << false;
    QTest::newRow("tab before") << QStringLiteral("\t") + EXCL << false;
    QTest::newRow("full-width blank before") << QStringLiteral("\u3000") + FLAG << false;
    QTest::newRow("emoji later in the line") << QStringLiteral("x ") + EXCL << false;
    QTest::newRow("other emoji") << QStringLiteral("\u2705\uFE0F done") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only blanks") << QStringLiteral("   ") << false;
}

void TestLogList::unimportant_lines() {
    QFETCH(QString, text);
    QFETCH(bool, light);
    QCOMPARE(is_light_log(text), light);
    // The clean-up judges lines the same way, whether they came through push_to_list or not.
    for (bool pushed : {true, false}) {
        QListWidget list;
        for (int i = 0; i < 5; ++i)
            list.addItem(QStringLiteral("newer %1").arg(i));
        if (pushed)
            push_to_list(&list, text, false);
        else
            list.insertItem(0, text);
        list.addItem(list.takeItem(0)); // move it below the five newest
        clear_light_log(&list);
        QCOMPARE(list.count(), light ? 5 : 6);
    }
}

void TestLogList::clean_up_data() {
    QTest::addColumn<QString>("before"); // top to bottom
    QTest::addColumn<QString>("kept");
    QTest::newRow("four unimportant") << "LLLL"
                                      << "LLLL";
    QTest::newRow("five unimportant") << "LLLLL"
                                      << "LLLLL";
    QTest::newRow("six unimportant") << "LLLLLL"
                                     << "LLLLL-";
    QTest::newRow("mixed below row 4") << "LILILLIL"
                                       << "LILIL-I-";
    QTest::newRow("important only") << "IIIIIII"
                                    << "IIIIIII";
}

void TestLogList::clean_up() {
    QFETCH(QString, before);
    QFETCH(QString, kept);
    const QStringList all = lines(before);
    QStringList expected;
    for (int i = 0; i < kept.size(); ++i) {
        if (kept[i] != QLatin1Char('-'))
            expected << all[i];
    }
    for (bool pushed : {true, false}) {
        QListWidget list;
        // Newest first: the last given line is added first.
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if (pushed)
                push_to_list(&list, *it, false);
            else
                list.insertItem(0, *it);
        }
        QCOMPARE(tu::item_texts(&list), all);
        clear_light_log(&list);
        QCOMPARE(tu::item_texts(&list), expected);
        QVERIFY(list.updatesEnabled());
    }
}

void TestLogList::unimportant_line_leaves_after_five_newer() {
    QListWidget list;
    for (int i = 0; i < 3; ++i)
        push_to_list(&list, QStringLiteral("old %1").arg(i), true);
    const QString light = FLAG + QStringLiteral(" 请求速度: 3 次/分钟 ");
    push_to_list(&list, light, true);
    for (int i = 0; i < 4; ++i) {
        push_to_list(&list, QStringLiteral("new %1").arg(i), true);
        QVERIFY2(tu::item_texts(&list).contains(light), qPrintable(QString::number(i)));
    }
    QCOMPARE(list.item(4)->text(), light);
    push_to_list(&list, QStringLiteral("new 4"), true);
    QVERIFY(!tu::item_texts(&list).contains(light));
    QCOMPARE(list.count(), 8);
    QCOMPARE(list.item(7)->text(), QStringLiteral("old 0"));
}

void TestLogList::five_unimportant_lines_then_a_sixth() {
    QListWidget list;
    for (int i = 0; i < 5; ++i)
        push_to_list(&list, EXCL + QStringLiteral(" %1").arg(i), true);
    QCOMPARE(list.count(), 5);
    push_to_list(&list, QStringLiteral("important"), true);
    QCOMPARE(list.count(), 5);
    QCOMPARE(list.item(0)->text(), QStringLiteral("important"));
    QCOMPARE(list.item(4)->text(), EXCL + QStringLiteral(" 1"));
    QVERIFY(list.updatesEnabled());
}

void TestLogList::line_501_drops_the_oldest_data() {
    QTest::addColumn<bool>("clean_up");
    QTest::newRow("clean-up off") << false;
    QTest::newRow("clean-up on") << true;
}

void TestLogList::line_501_drops_the_oldest() {
    QFETCH(bool, clean_up);
    QListWidget list;
    for (int i = 1; i <= HIGH_LOG_LEN; ++i)
        push_to_list(&list, QStringLiteral("line %1").arg(i), clean_up);
    QCOMPARE(list.count(), 500);
    QCOMPARE(list.item(499)->text(), QStringLiteral("line 1"));
    push_to_list(&list, Json("line 501"), clean_up);
    QCOMPARE(list.count(), 500);
    QCOMPARE(list.item(0)->text(), QStringLiteral("line 501"));
    QCOMPARE(list.item(499)->text(), QStringLiteral("line 2"));
}

void TestLogList::only_text_values_are_added() {
    QListWidget list;
    for (const char* raw : {"5", "null", "{\"a\": \"x\"}", "[\"x\"]", "true", "1.5"})
        push_to_list(&list, Json::parse(raw), false);
    QCOMPARE(list.count(), 0);
    push_to_list(&list, Json(""), false);
    push_to_list(&list, Json("<b>日志</b>"), false);
    QCOMPARE(tu::item_texts(&list), (QStringList{QStringLiteral("<b>日志</b>"), QString()}));
    QCOMPARE(list.item(0)->data(Qt::UserRole).toString(), QStringLiteral("<b>日志</b>"));
}

void TestLogList::double_click_copies_wrapped_line() {
    WLogList list;
    list.resize(160, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QString long_line;
    for (int i = 0; i < 30; ++i)
        long_line += QStringLiteral("word%1 ").arg(i);
    long_line += QStringLiteral("尾");
    push_to_list(&list, Json(long_line.toStdString()), false);
    push_to_list(&list, Json("short"), false);
    QTRY_VERIFY(list.visualItemRect(list.item(1)).height() > 2 * list.fontMetrics().height());
    QCOMPARE(list.toolTip(), QStringLiteral("双击可以复制当前行的内容"));
    QVERIFY(list.wordWrap());

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    wt::dbl_click(&list, list.item(1));
    QCOMPARE(clipboard(), long_line);
    wt::dbl_click(&list, list.item(0));
    QCOMPARE(clipboard(), QStringLiteral("short"));
}

void TestLogList::copy_without_data_leaves_placeholder() {
    WLogList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.addItem(QStringLiteral("a line without data"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    wt::dbl_click(&list, list.item(0));
    QCOMPARE(clipboard(), QStringLiteral("no data set"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    on_dbl_click_of_copy(nullptr);
    QCOMPARE(clipboard(), QStringLiteral("no data set"));
}

void TestLogList::all_log_widget_at_start() {
    WCCLogAll w;
    QVERIFY(w.download_bar()->isHidden());
    QVERIFY(w.upload_bar()->isHidden());
    QCOMPARE(w.download_caption()->text(), QStringLiteral("下载进度\uFE0F:"));
    QCOMPARE(w.upload_caption()->text(), QStringLiteral("上传进度:"));
    for (QProgressBar* pb : {w.download_progress(), w.upload_progress()}) {
        QCOMPARE(pb->minimumWidth(), 320);
        QCOMPARE(pb->maximumWidth(), 320);
        QCOMPARE(pb->minimum(), 0);
        QCOMPARE(pb->maximum(), 100);
        QCOMPARE(pb->styleSheet(),
                 QStringLiteral("QProgressBar { border: 2px; border-radius: 5px; text-align: center; }"));
    }
    QCOMPARE(w.download_file()->textFormat(), Qt::PlainText);
    QCOMPARE(w.upload_file()->textFormat(), Qt::PlainText);
    QVERIFY(w.log_list()->wordWrap());
}

void TestLogList::upload_progress_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("value"); // -1: untouched
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file_label");
    QTest::addColumn<QString>("tip");
    QTest::newRow("not an object") << R"("x")" << -1 << QString() << QString() << QString();
    QTest::newRow("all 0") << R"({"all": 0, "done": 5, "file_name": "a.mp4"})" << -1 << QString() << QString()
                           << QString();
    QTest::newRow("all absent") << R"({"done": 5})" << -1 << QString() << QString() << QString();
    QTest::newRow("part done") << R"({"all": 12.345, "done": 5.5})" << 44 << " 44%  -  12.345 m" << QString()
                               << QString();
    QTest::newRow("file and chat") << R"({"all": 2, "done": 1, "file_name": "a.mp4", "chat": "群"})" << 50
                                   << " 50%  -  2.000 m"
                                   << "a.mp4   -> 群"
                                   << "a.mp4";
    QTest::newRow("file without chat") << R"({"all": 2, "done": 1, "file_name": "a.mp4", "chat": ""})" << 50
                                       << " 50%  -  2.000 m"
                                       << "a.mp4 "
                                       << "a.mp4";
    QTest::newRow("complete") << R"({"all": 1, "done": 0.2, "is_complete": true})" << 100 << " 100%  -  1.000 m"
                              << QString() << QString();
    QTest::newRow("tags shown literally")
        << R"({"all": 4, "done": 1, "file_name": "<b>x</b>"})" << 25 << " 25%  -  4.000 m"
        << "<b>x</b> "
        << "<b>x</b>";
}

void TestLogList::upload_progress() {
    QFETCH(QString, record);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, file_label);
    QFETCH(QString, tip);
    WCCLogAll w;
    w.notify_upload_progress(Json::parse(record.toStdString()));
    QVERIFY(!w.upload_bar()->isHidden());
    QVERIFY(w.download_bar()->isHidden());
    QCOMPARE(w.upload_progress()->value(), value);
    QCOMPARE(w.upload_progress()->text(), text);
    QCOMPARE(w.upload_file()->text(), file_label);
    QCOMPARE(w.upload_progress()->toolTip(), plain_tip(tip));
}

void TestLogList::download_progress_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file_label");
    QTest::addColumn<QString>("tip");
    const QString plain = QStringLiteral("下载进度\uFE0F:");
    QTest::newRow("not an object") << "[1]" << plain << -1 << QString() << QString() << QString();
    QTest::newRow("queue 3, all 0") << R"({"queue_len": 3, "all": 0})" << QStringLiteral("下载进度\uFE0F[3]:") << -1
                                    << QString() << QString() << QString();
    QTest::newRow("queue 0") << R"({"queue_len": 0, "all": 0})" << plain << -1 << QString() << QString() << QString();
    QTest::newRow("half of 2 MB") << R"({"queue_len": 1, "all": 2097152, "done": 1048576.4, "remark": "r<i>"})"
                                  << QStringLiteral("下载进度\uFE0F[1]:") << 50 << " 50% - 1048576 B - 2.000m"
                                  << QString() << "r<i>";
    QTest::newRow("half bytes round to even")
        << R"({"all": 10, "done": 2.5, "file_name": "f", "chat": "c"})" << plain << 25 << " 25% - 2 B - 0.000m"
        << "f   -> c" << QString();
    QTest::newRow("complete") << R"({"all": 3145728, "done": 1, "is_complete": true, "file_name": "v.mp4"})" << plain
                              << 100 << " 100% - 1 B - 3.000m"
                              << "v.mp4 " << QString();
}

void TestLogList::download_progress() {
    QFETCH(QString, record);
    QFETCH(QString, label);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, file_label);
    QFETCH(QString, tip);
    WCCLogAll w;
    w.notify_download_progress(Json::parse(record.toStdString()));
    QVERIFY(!w.download_bar()->isHidden());
    QVERIFY(w.upload_bar()->isHidden());
    QCOMPARE(w.download_caption()->text(), label);
    QCOMPARE(w.download_progress()->value(), value);
    QCOMPARE(w.download_progress()->text(), text);
    QCOMPARE(w.download_file()->text(), file_label);
    QCOMPARE(w.download_progress()->toolTip(), plain_tip(tip));
}

void TestLogList::all_log_clear() {
    WCCLogAll w;
    push_to_list(w.log_list(), Json("line"), true);
    w.notify_upload_progress(Json::parse(R"({"all": 2, "done": 1, "file_name": "u"})"));
    w.notify_download_progress(Json::parse(R"({"all": 2, "done": 1, "file_name": "d"})"));
    QCOMPARE(w.upload_progress()->value(), 50);
    w.clear();
    QCOMPARE(w.log_list()->count(), 0);
    QVERIFY(w.upload_bar()->isHidden());
    QVERIFY(w.download_bar()->isHidden());
    QCOMPARE(w.upload_progress()->value(), -1);
    QCOMPARE(w.download_progress()->value(), -1);
    QVERIFY(w.upload_file()->text().isEmpty());
    QVERIFY(w.download_file()->text().isEmpty());
    // The next record shows the bar again.
    w.notify_download_progress(Json::parse(R"({"all": 4, "done": 1})"));
    QVERIFY(!w.download_bar()->isHidden());
    QCOMPARE(w.download_progress()->value(), 25);
}

void TestLogList::log_area_data() {
    QTest::addColumn<bool>("with_progress");
    QTest::addColumn<bool>("clean_at_start");
    QTest::newRow("crawler and clone pages") << true << true;
    QTest::newRow("replace and button bot pages") << false << true;
    QTest::newRow("clean-up off at start") << false << false;
}

void TestLogList::log_area() {
    QFETCH(bool, with_progress);
    QFETCH(bool, clean_at_start);
    WLogArea area(with_progress, clean_at_start);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(area.all_choice()->isChecked());
    QCOMPARE(area.err_choice()->text(), QStringLiteral("错误"));
    QCOMPARE(area.clean_up_box()->text(), QStringLiteral("自动清除不重要日志"));
    QCOMPARE(area.clean_up_box()->isChecked(), clean_at_start);
    QCOMPARE(area.log_all_widget() != nullptr, with_progress);
    if (with_progress)
        QCOMPARE(area.log_all(), static_cast<QListWidget*>(area.log_all_widget()->log_list()));

    // The check box decides the clean-up of both lists at the moment a line arrives.
    for (int i = 0; i < 6; ++i) {
        area.push_all(Json((FLAG + QStringLiteral(" %1").arg(i)).toStdString()));
        area.push_err(Json((EXCL + QStringLiteral(" %1").arg(i)).toStdString()));
    }
    QCOMPARE(area.log_all()->count(), clean_at_start ? 5 : 6);
    QCOMPARE(area.log_err()->count(), clean_at_start ? 5 : 6);
    area.clean_up_box()->click();
    area.push_all(Json(FLAG.toStdString()));
    QCOMPARE(area.log_all()->count(), clean_at_start ? 6 : 5);
    area.push_err(Json(42));
    QCOMPARE(area.log_err()->count(), clean_at_start ? 5 : 6);

    // "所有" and "错误" switch the stack.
    QTest::mouseClick(area.err_choice(), Qt::LeftButton);
    QCOMPARE(area.shown_log(), static_cast<QWidget*>(area.log_err()));
    QTest::mouseClick(area.all_choice(), Qt::LeftButton);
    QCOMPARE(area.shown_log(), with_progress ? static_cast<QWidget*>(area.log_all_widget()) : area.log_all());

    if (with_progress)
        area.log_all_widget()->notify_upload_progress(Json::parse(R"({"all": 1, "done": 1})"));
    area.clear_button()->click();
    QCOMPARE(area.clear_button()->text(), QStringLiteral("清除日志"));
    QCOMPARE(area.log_all()->count(), 0);
    QCOMPARE(area.log_err()->count(), 0);
    if (with_progress)
        QVERIFY(area.log_all_widget()->upload_bar()->isHidden());
}

void TestLogList::batch_matches_line_by_line_data() {
    QTest::addColumn<int>("before");    // lines pushed before the batch, line by line with clean-up off
    QTest::addColumn<int>("lines");     // lines pushed inside the batch
    QTest::addColumn<int>("light");     // percent of unimportant lines
    QTest::addColumn<QString>("clean"); // clean-up choice per line in the batch, repeated: 'c' on, '-' off
    QTest::addColumn<quint32>("seed");
    QTest::newRow("one line into an empty list") << 0 << 1 << 100 << "c" << 1u;
    QTest::newRow("four lines, all unimportant") << 0 << 4 << 100 << "c" << 2u;
    QTest::newRow("seven lines, mixed") << 3 << 7 << 50 << "c" << 3u;
    QTest::newRow("unimportant rows left from clean-up off") << 40 << 3 << 60 << "c" << 4u;
    QTest::newRow("clean-up off") << 40 << 30 << 60 << "-" << 5u;
    QTest::newRow("full list, a frame of 100") << 500 << 100 << 30 << "c" << 6u;
    QTest::newRow("full list, all important") << 500 << 100 << 0 << "c" << 7u;
    QTest::newRow("more than the list keeps") << 10 << 700 << 30 << "c" << 8u;
    QTest::newRow("more than the list keeps, clean-up off") << 10 << 1200 << 30 << "-" << 9u;
    QTest::newRow("choice changes within the batch") << 200 << 300 << 40 << "ccc--c-" << 10u;
    QTest::newRow("mostly unimportant, long") << 498 << 900 << 90 << "c" << 11u;
    // Lines that can no longer be shown are dropped while the batch still gathers: a whole run of one
    // choice among them, the other choice after it.
    QTest::newRow("a run of clean-up off gone before the batch ends")
        << 300 << 1600 << 50 << QString(400, QLatin1Char('-')) + QString(1200, QLatin1Char('c')) << 12u;
    QTest::newRow("a run of clean-up on gone before the batch ends")
        << 300 << 1600 << 50 << QString(400, QLatin1Char('c')) + QString(1200, QLatin1Char('-')) << 13u;
    QTest::newRow("long, choice changing often") << 120 << 3000 << 70 << "c-c--cc-" << 14u;
}

void TestLogList::batch_matches_line_by_line() {
    QFETCH(int, before);
    QFETCH(int, lines);
    QFETCH(int, light);
    QFETCH(QString, clean);
    QFETCH(quint32, seed);
    Lines gen(seed);
    QStringList reference;
    QListWidget one_by_one;
    WLogList batched;
    for (int i = 0; i < before; ++i) {
        const QString line = gen.next(light);
        reference_push(reference, line, false);
        push_to_list(&one_by_one, line, false);
        push_to_list(&batched, line, false);
    }
    {
        LogBatch batch;
        for (int i = 0; i < lines; ++i) {
            const QString line = gen.next(light);
            const bool clean_up = clean[i % clean.size()] == QLatin1Char('c');
            reference_push(reference, line, clean_up);
            push_to_list(&one_by_one, line, clean_up);
            push_to_list(&batched, line, clean_up);
        }
        // Nothing reaches the list before the batch ends.
        QCOMPARE(batched.count(), std::min(before, HIGH_LOG_LEN));
    }
    QCOMPARE(tu::item_texts(&one_by_one), reference);
    QCOMPARE(tu::item_texts(&batched), reference);
    // Each row keeps its text for copying.
    QCOMPARE(user_data(batched), reference);
}

void TestLogList::nested_batch_keeps_order() {
    // A handler that runs a nested event loop (a prompt) lets later pushes be handled inside it.
    WLogList list;
    {
        LogBatch outer;
        push_to_list(&list, QStringLiteral("1"), true);
        {
            LogBatch inner;
            // What the outer batch gathered is in the list before anything of the inner one.
            QCOMPARE(tu::item_texts(&list), QStringList{QStringLiteral("1")});
            push_to_list(&list, QStringLiteral("2"), true);
        }
        push_to_list(&list, QStringLiteral("3"), true);
    }
    QCOMPARE(tu::item_texts(&list), (QStringList{"3", "2", "1"}));
}

void TestLogList::clearing_in_a_batch_drops_earlier_lines() {
    WLogArea area(false, true);
    push_to_list(area.log_all(), QStringLiteral("old"), true);
    {
        LogBatch batch;
        area.push_all(Json("before the clear"));
        area.clear_button()->click();
        area.push_all(Json("after the clear"));
        auto* list = static_cast<WLogList*>(area.log_all());
        push_to_list(list, QStringLiteral("pending"), true);
        list->clear(); // the list emptied directly, not through the area
        push_to_list(list, QStringLiteral("last"), true);
    }
    QCOMPARE(tu::item_texts(area.log_all()), QStringList{QStringLiteral("last")});
}

void TestLogList::lines_put_in_by_others_are_cleaned_up() {
    QListWidget list;
    for (int i = 0; i < 20; ++i)
        push_to_list(&list, QStringLiteral("info %1").arg(i), true);
    const QString light = FLAG + QStringLiteral(" put in");
    // A row that did not come through push_to_list, deep down and changed in place.
    list.insertItem(12, QStringLiteral("plain"));
    list.item(15)->setText(light);
    push_to_list(&list, QStringLiteral("next"), true);
    QVERIFY(tu::item_texts(&list).contains(QStringLiteral("plain")));
    QVERIFY(!tu::item_texts(&list).contains(light));
    list.insertItem(9, EXCL + QStringLiteral(" inserted"));
    push_to_list(&list, QStringLiteral("again"), true);
    QVERIFY(!tu::item_texts(&list).contains(EXCL + QStringLiteral(" inserted")));
    QCOMPARE(list.count(), 22);
}

void TestLogList::flush_shows_lines_within_a_batch() {
    QListWidget list;
    LogBatch batch;
    push_to_list(&list, QStringLiteral("a"), false);
    push_to_list(&list, QStringLiteral("b"), false);
    QCOMPARE(list.count(), 0);
    flush_log_batch(&list);
    QCOMPARE(tu::item_texts(&list), (QStringList{"b", "a"}));
    push_to_list(&list, QStringLiteral("c"), false);
    // The clean-up helper works on what the list will hold.
    clear_light_log(&list);
    QCOMPARE(tu::item_texts(&list), (QStringList{"c", "b", "a"}));
}

void TestLogList::filter_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("visible"); // top first
    // Lines pushed (oldest first): see filter().
    QTest::newRow("empty shows all") << QString()
                                     << QStringList{QStringLiteral("😀 Error in 重庆频道"), QStringLiteral("长沙 ok"),
                                                    QStringLiteral("ERROR: 登录失败"), QStringLiteral("info 1")};
    QTest::newRow("Latin letters of either case")
        << "error" << QStringList{QStringLiteral("😀 Error in 重庆频道"), QStringLiteral("ERROR: 登录失败")};
    QTest::newRow("upper-case filter") << "INFO" << QStringList{QStringLiteral("info 1")};
    QTest::newRow("Chinese text") << QStringLiteral("登录") << QStringList{QStringLiteral("ERROR: 登录失败")};
    QTest::newRow("pinyin initials") << "dlsb" << QStringList{QStringLiteral("ERROR: 登录失败")};
    QTest::newRow("pinyin, second reading") << "cqpd" << QStringList{QStringLiteral("😀 Error in 重庆频道")};
    QTest::newRow("pinyin, either reading of 长") << "zs" << QStringList{QStringLiteral("长沙 ok")};
    QTest::newRow("pinyin typed in upper case") << "CS" << QStringList{QStringLiteral("长沙 ok")};
    QTest::newRow("emoji") << QStringLiteral("😀") << QStringList{QStringLiteral("😀 Error in 重庆频道")};
    QTest::newRow("nothing matches") << "zzz" << QStringList();
}

void TestLogList::filter() {
    QFETCH(QString, filter);
    QFETCH(QStringList, visible);
    WLogList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (const char* line : {"info 1", "ERROR: 登录失败", "长沙 ok", "😀 Error in 重庆频道"})
        push_to_list(&list, QString::fromUtf8(line), false);
    // Typed key by key; Chinese and emoji come in at once, as an input method commits them.
    bool ascii = true;
    for (const QChar c : filter)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(list.filter_edit(), filter);
    else
        list.filter_edit()->insert(filter);
    QCOMPARE(list.filter_edit()->text(), filter);
    QCOMPARE(shown(list), visible);
    QCOMPARE(list.count(), 4); // hidden, not removed
    // Emptying the field shows every line again.
    list.filter_edit()->clear();
    QCOMPARE(shown(list).size(), 4);
}

void TestLogList::lines_arriving_while_filtered() {
    WLogList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    push_to_list(&list, QStringLiteral("error a"), true);
    push_to_list(&list, QStringLiteral("note b"), true);
    list.filter_edit()->setText(QStringLiteral("ERR"));
    QCOMPARE(shown(list), QStringList{QStringLiteral("error a")});
    push_to_list(&list, QStringLiteral("Error c"), true);
    push_to_list(&list, QStringLiteral("note d"), true);
    {
        LogBatch batch;
        for (int i = 0; i < 600; ++i)
            push_to_list(&list,
                         QStringLiteral("%1 %2").arg(i % 2 ? QStringLiteral("error") : QStringLiteral("note")).arg(i),
                         true);
    }
    QCOMPARE(list.count(), 500);
    QStringList expected;
    for (int i = 599; i >= 100; --i) {
        if (i % 2)
            expected << QStringLiteral("error %1").arg(i);
    }
    QCOMPARE(shown(list), expected);
    // Nothing was lost meanwhile: without the filter every kept line shows, newest first.
    list.filter_edit()->clear();
    QCOMPARE(shown(list), tu::item_texts(&list));
    QCOMPARE(list.item(0)->text(), QStringLiteral("error 599"));
    QCOMPARE(list.item(499)->text(), QStringLiteral("note 100"));
}

void TestLogList::export_saves_every_line_oldest_first() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("日志.txt"));
    WLogList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QStringList lines{QStringLiteral("第一行"), QStringLiteral("second 😀"), QStringLiteral("<b>三</b>")};
    for (const QString& l : lines)
        push_to_list(&list, l, false);
    list.filter_edit()->setText(QStringLiteral("second")); // hidden lines are saved too
    LogBatch batch;
    push_to_list(&list, QStringLiteral("still gathered"), false); // and lines not yet in the list
    QString title;
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        QVERIFY(dlg);
        title = dlg->windowTitle();
        QCOMPARE(dlg->acceptMode(), QFileDialog::AcceptSave);
        dlg->selectFile(path);
        static_cast<QDialog*>(dlg)->accept(); // as the save button does
    });
    list.export_button()->click();
    QCOMPARE(list.export_button()->text(), QStringLiteral("导出日志"));
    QCOMPARE(title, QStringLiteral("导出日志"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), (lines.join(QLatin1Char('\n')) + QStringLiteral("\nstill gathered\n")).toUtf8());
}

void TestLogList::export_cancelled_writes_nothing() {
    QTemporaryDir dir;
    WLogList list;
    push_to_list(&list, QStringLiteral("x"), false);
    tu::when_modal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        QVERIFY(dlg);
        dlg->setDirectory(dir.path());
        dlg->reject();
    });
    list.export_button()->click();
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // A file that cannot be written is refused.
    QVERIFY(!list.export_to(dir.filePath(QStringLiteral("missing/sub/log.txt"))));
}

void TestLogList::export_on_a_full_disk_keeps_the_old_file() {
    tu::FullDisk disk;
    const QString path = disk.file_path(QStringLiteral("log.txt"));
    WLogList list;
    push_to_list(&list, QStringLiteral("old line"), false);
    QVERIFY(list.export_to(path));
    for (int i = 0; i < 2000; ++i)
        push_to_list(&list, QStringLiteral("a new line that needs room %1").arg(i), false);
    disk.fill();
    QString error;
    QVERIFY(!list.export_to(path, &error));
    disk.release();
    QVERIFY(!error.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old line\n"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("log.txt")});
}

void TestLogList::export_through_a_link_writes_its_target() {
    // A file the user chose to write through a link of theirs: the link stays and its target is written.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    QVERIFY(QFile::link(target, link));
    WLogList list;
    push_to_list(&list, QStringLiteral("line"), false);
    QVERIFY(list.export_to(link));
    QVERIFY(QFileInfo(link).isSymLink());
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("line\n"));
}

void TestLogList::every_log_list_has_filter_and_export() {
    WLogArea plain(false, true);
    WLogArea with_progress(true, true);
    const QList<QWidget*> owners{&plain, &with_progress};
    int lists = 0;
    for (QWidget* owner : owners) {
        for (WLogList* list : owner->findChildren<WLogList*>()) {
            ++lists;
            QCOMPARE(list->filter_edit()->placeholderText(), QStringLiteral("过滤日志"));
            QVERIFY(list->filter_edit()->isClearButtonEnabled());
            QCOMPARE(list->export_button()->text(), QStringLiteral("导出日志"));
            QCOMPARE(list->filter_edit()->parentWidget()->parentWidget(), static_cast<QWidget*>(list));
        }
    }
    QCOMPARE(lists, 4);
}

void TestLogList::scroll_bar_leaves_the_export_button_free() {
    // Once the lines need a vertical scroll bar, the bar above them ends where the lines end.
    WLogList list;
    list.resize(400, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (int i = 0; i < 60; ++i)
        push_to_list(&list, QStringLiteral("line %1").arg(i), false);
    flush_log_batch(&list);
    QTRY_VERIFY(list.verticalScrollBar()->isVisible());
    auto* button = tu::find_button(&list, QStringLiteral("导出日志"));
    QVERIFY(button);
    const QRect button_rect(button->mapTo(&list, QPoint(0, 0)), button->size());
    const QRect bar_rect(list.verticalScrollBar()->mapTo(&list, QPoint(0, 0)), list.verticalScrollBar()->size());
    QVERIFY2(!button_rect.intersects(bar_rect), "the scroll bar covers the export button");
    QVERIFY(button_rect.right() <= list.viewport()->geometry().right());
}

QTEST_MAIN(TestLogList)
#include "test_log_list.moc"
