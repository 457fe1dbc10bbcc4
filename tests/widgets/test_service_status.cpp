// The one status tab of the four services: each service's own data (status row, buttons, statistics
// groups, progress bars, texts), statistics reaching their labels, the trend area, and the layout
// rules that keep captions whole and file names in place.

#include "buttonbot/wbb_log.h"
#include "clone/wcc_log.h"
#include "crawler/w_log.h"
#include "replace/wrt_log.h"
#include "shell/fonts.h"
#include "widgets/log_list.h"
#include "widgets/service_status.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

Q_DECLARE_METATYPE(Json)

namespace {

enum Service { Crawler, Replace, Clone, ButtonBot };

std::unique_ptr<WServiceLog> make_tab(int service) {
    switch (service) {
    case Crawler:
        return std::make_unique<WLog>();
    case Replace:
        return std::make_unique<WRTLog>();
    case Clone:
        return std::make_unique<WCCLog>();
    default:
        return std::make_unique<WBBLog>();
    }
}

ServiceStatusSetup make_setup(int service) {
    switch (service) {
    case Crawler:
        return cr_status_setup();
    case Replace:
        return rt_status_setup();
    case Clone:
        return cc_status_setup();
    default:
        return bb_status_setup();
    }
}

void add_services() {
    QTest::newRow("crawler") << int(Crawler);
    QTest::newRow("replace") << int(Replace);
    QTest::newRow("clone") << int(Clone);
    QTest::newRow("button bot") << int(ButtonBot);
}

// Every field any service reports, with a value of its own.
Json all_stats() {
    return Json::parse(R"({"day_craw":11,"day_send":12,"hour_craw":13,"hour_send":14,"his_buffer_len":15,
        "send_buffer_len":16,"upload_space":1.5,"err_count":17,"day_del":18,"hour_del":19,"now_buffer_len":20,
        "album_buffer_len":21,"del_buffer_len":22,"key_his_buffer_len":23,"day_parse":24,"hour_parse":25,
        "forward_buffer_len":26,"err_buffer_len":27,"sub_craw_is_running":false,"send_progress_len":4,
        "not_found_discuss_new_id":5,"not_found_discuss_last_id":6})");
}

QStringList label_texts(const QWidget* w) {
    QStringList out;
    for (const QLabel* l : w->findChildren<QLabel*>())
        out << l->text();
    return out;
}

} // namespace

class TestServiceStatus final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void service_data_data();
    void service_data();
    void stats_reach_labels_data();
    void stats_reach_labels();
    void wrong_stats_change_nothing_data();
    void wrong_stats_change_nothing();
    void running_and_disconnection_data();
    void running_and_disconnection();
    void trend_area_under_the_statistics_data();
    void trend_area_under_the_statistics();
    void find_the_tab_of_a_page();
    void statistics_are_not_cut_data();
    void statistics_are_not_cut();
    void progress_rows_keep_their_places();
};

void TestServiceStatus::initTestCase() {
    apply_panel_fonts();
}

void TestServiceStatus::service_data_data() {
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("status_caption");
    QTest::addColumn<QString>("name_caption");
    QTest::addColumn<bool>("sub_status");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("starts");
    QTest::addColumn<QStringList>("buttons");

    const QString z = QStringLiteral("0");
    const QString e;
    QTest::newRow("crawler") << int(Crawler) << "cr_td_ws_bus" << QStringLiteral("爬虫状态") << e << true << true
                             << QStringList{QStringLiteral("爬虫统计"), QStringLiteral("缓冲区统计")}
                             << QStringList{"day_craw",       "day_send",        "hour_craw",    "hour_send",
                                            "his_buffer_len", "send_buffer_len", "upload_space", "err_count"}
                             << QStringList{QStringLiteral("24小时内分析消息"), QStringLiteral("24小时内转发消息"),
                                            QStringLiteral("1小时内分析消息"),  QStringLiteral("1小时内转发消息"),
                                            QStringLiteral("历史缓冲区长度"),   QStringLiteral("发送缓冲区长度"),
                                            QStringLiteral("下载目录大小"),     QStringLiteral("发送错误")}
                             << QStringList{z, z, z, z, z, z, e, z}
                             << QStringList{QStringLiteral("▶️ 启动爬虫服务"),
                                            QStringLiteral("⏹️ 停止爬虫服务"),
                                            QStringLiteral("💡 查看爬取进度"),
                                            QStringLiteral("⏹ 停止爬取"),
                                            QStringLiteral("✋ 手动指定爬取进度"),
                                            QStringLiteral("🧹 清除爬取历史")};
    QTest::newRow("replace") << int(Replace) << "replace_td_ws_bus" << QStringLiteral("服务状态") << e << false << false
                             << QStringList{QStringLiteral("运行统计"), QStringLiteral("缓冲区状态")}
                             << QStringList{"day_send",       "day_del",           "hour_send",      "hour_del",
                                            "err_count",      "now_buffer_len",    "his_buffer_len", "album_buffer_len",
                                            "del_buffer_len", "key_his_buffer_len"}
                             << QStringList{QStringLiteral("24小时修改消息"), QStringLiteral("24小时删除消息"),
                                            QStringLiteral("1小时修改消息"),  QStringLiteral("1小时删除消息"),
                                            QStringLiteral("错误累计"),       QStringLiteral("即时缓冲区长度"),
                                            QStringLiteral("历史缓冲区长度"), QStringLiteral("合辑缓冲区长度"),
                                            QStringLiteral("删除缓冲区长度"), QStringLiteral("搜索缓冲区长度")}
                             << QStringList{e, e, e, e, e, e, e, e, e, e}
                             << QStringList{QStringLiteral("▶️ 启动服务"),
                                            QStringLiteral("⏹️ 停止服务"),
                                            QStringLiteral("🧹 清除爬取历史")};
    QTest::newRow("clone") << int(Clone) << "cc_td_ws_bus" << QStringLiteral("服务状态") << e << true << true
                           << QStringList{QStringLiteral("运行统计"), QStringLiteral("缓冲区状态")}
                           << QStringList{"day_craw",       "day_send",        "hour_craw",    "hour_send",
                                          "his_buffer_len", "send_buffer_len", "upload_space", "err_count"}
                           << QStringList{QStringLiteral("24小时爬取消息"), QStringLiteral("24小时发送消息"),
                                          QStringLiteral("1小时爬取消息"),  QStringLiteral("1小时发送消息"),
                                          QStringLiteral("历史缓冲区长度"), QStringLiteral("发送缓冲区长度"),
                                          QStringLiteral("下载目录大小"),   QStringLiteral("错误累计")}
                           << QStringList{e, e, e, e, e, e, e, e}
                           << QStringList{
                                  QStringLiteral("▶️ 启动服务"),      QStringLiteral("⏹️ 停止服务"),
                                  QStringLiteral("💡 查看爬取进度"),           QStringLiteral("⏹ 停止爬取"),
                                  QStringLiteral("✋ 手动指定爬取进度"),       QStringLiteral("🧹 清除爬取历史"),
                                  QStringLiteral("✋ 手动指定讨论组消息同步"), QStringLiteral("讨论组消息-无新id"),
                                  QStringLiteral("讨论组消息-无法同步")};
    QTest::newRow("button bot") << int(ButtonBot) << "button_bot_ws_bus" << QStringLiteral("服务状态")
                                << QStringLiteral("机器人用户名") << false << false
                                << QStringList{QStringLiteral("运行统计"), QStringLiteral("缓冲区状态")}
                                << QStringList{"day_parse", "day_send",           "hour_parse",    "hour_send",
                                               "err_count", "forward_buffer_len", "err_buffer_len"}
                                << QStringList{QStringLiteral("24小时接收消息"), QStringLiteral("24小时转发消息"),
                                               QStringLiteral("1小时接收消息"),  QStringLiteral("1小时转发消息"),
                                               QStringLiteral("累计转发错误"),   QStringLiteral("转发缓冲区长度"),
                                               QStringLiteral("错误缓冲区长度")}
                                << QStringList{e, e, e, e, e, e, e}
                                << QStringList{QStringLiteral("▶️ 启动服务"),
                                               QStringLiteral("⏹️ 停止服务")};
}

void TestServiceStatus::service_data() {
    QFETCH(int, service);
    QFETCH(QString, bus);
    QFETCH(QString, status_caption);
    QFETCH(QString, name_caption);
    QFETCH(bool, sub_status);
    QFETCH(bool, progress);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, starts);
    QFETCH(QStringList, buttons);
    const auto tab = make_tab(service);

    QCOMPARE(QString::fromLatin1(tab->bus()), bus);
    QCOMPARE(tab->status_label()->text(), QStringLiteral("❓ 未知"));
    QCOMPARE(tab->status_label()->textFormat(), Qt::PlainText);
    auto* service_box = qobject_cast<QGroupBox*>(tab->status_label()->parentWidget());
    QVERIFY(service_box);
    QCOMPARE(service_box->title(), QStringLiteral("服务状态"));
    QVERIFY(label_texts(service_box).contains(status_caption));
    QCOMPARE(tab->name_label() != nullptr, !name_caption.isEmpty());
    if (!name_caption.isEmpty())
        QVERIFY(label_texts(service_box).contains(name_caption));
    QCOMPARE(tab->sub_status_label() != nullptr, sub_status);
    QCOMPARE(tab->log_all_widget() != nullptr, progress);

    // The counters, group by group, in the order shown.
    QStringList got_groups, got_keys, got_captions, got_starts;
    for (const StatCaption& c : tab->stat_fields()) {
        if (!got_groups.contains(c.group))
            got_groups << c.group;
        got_keys << QString::fromStdString(c.key);
        got_captions << c.caption;
        QLabel* value = tab->stat_label(c.key.c_str());
        QVERIFY(value);
        got_starts << value->text();
        QCOMPARE(value->textFormat(), Qt::PlainText);
        auto* group = qobject_cast<QGroupBox*>(value->parentWidget());
        QVERIFY(group);
        QCOMPARE(group->title(), c.group);
        QVERIFY(label_texts(group).contains(c.caption));
    }
    QCOMPARE(got_groups, groups);
    QCOMPARE(got_keys, keys);
    // The same counters without a tab.
    QStringList plain_keys, plain_captions;
    for (const StatCaption& c : stat_captions(make_setup(service))) {
        plain_keys << QString::fromStdString(c.key);
        plain_captions << c.group + QLatin1Char('/') + c.caption;
    }
    QCOMPARE(plain_keys, keys);
    QStringList shown_captions;
    for (const StatCaption& c : tab->stat_fields())
        shown_captions << c.group + QLatin1Char('/') + c.caption;
    QCOMPARE(plain_captions, shown_captions);
    QCOMPARE(got_captions, captions);
    QCOMPARE(got_starts, starts);

    // The service buttons, all in the service group and of the one width.
    QStringList got_buttons;
    for (QPushButton* b : service_box->findChildren<QPushButton*>()) {
        got_buttons << b->text();
        QCOMPARE(b->minimumWidth(), 180);
        QCOMPARE(b->maximumWidth(), 180);
        QCOMPARE(tab->button(b->objectName().toLatin1().constData()), b);
    }
    QCOMPARE(got_buttons, buttons);
    QVERIFY(!tab->button("no such button"));
}

void TestServiceStatus::stats_reach_labels_data() {
    QTest::addColumn<int>("service");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("sub_status");
    QTest::addColumn<QStringList>("captions"); // of the buttons that follow the statistics
    const QString progress = QStringLiteral("💡 查看爬取进度 -> [4]");
    const QString stopped = QStringLiteral("[♦️爬取已停止]");
    QTest::newRow("crawler") << int(Crawler) << QStringList{"11", "12", "13", "14", "15", "16", "1.50 m", "17"}
                             << stopped << QStringList{progress};
    QTest::newRow("replace") << int(Replace) << QStringList{"12", "18", "14", "19", "17", "20", "15", "21", "22", "23"}
                             << QString() << QStringList{};
    QTest::newRow("clone") << int(Clone) << QStringList{"11", "12", "13", "14", "15", "16", "1.50 m", "17"} << stopped
                           << QStringList{progress, QStringLiteral("讨论组消息-无新id -> [5]"),
                                          QStringLiteral("讨论组消息-无法同步 -> [6]")};
    QTest::newRow("button bot") << int(ButtonBot) << QStringList{"24", "12", "25", "14", "17", "26", "27"} << QString()
                                << QStringList{};
}

void TestServiceStatus::stats_reach_labels() {
    QFETCH(int, service);
    QFETCH(QStringList, values);
    QFETCH(QString, sub_status);
    QFETCH(QStringList, captions);
    const auto tab = make_tab(service);
    QSignalSpy shown(tab.get(), &WServiceLog::stats_shown);
    const QStringList buttons_before = [&] {
        QStringList out;
        for (QPushButton* b : tab->findChildren<QPushButton*>())
            out << b->text();
        return out;
    }();

    tab->show_stats(all_stats());
    QStringList got;
    for (const StatCaption& c : tab->stat_fields())
        got << tab->stat_label(c.key.c_str())->text();
    QCOMPARE(got, values);
    if (tab->sub_status_label())
        QCOMPARE(tab->sub_status_label()->text(), sub_status);
    QStringList changed;
    const auto buttons = tab->findChildren<QPushButton*>();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->text() != buttons_before[i])
            changed << buttons[i]->text();
    }
    QCOMPARE(changed, captions);
    QCOMPARE(shown.count(), 1);
    QVERIFY(shown.at(0).at(0).value<Json>() == all_stats());

    // Absent fields show 0 again; the sub-status follows the running flag.
    tab->show_stats(Json::parse(R"({"sub_craw_is_running":true})"));
    QCOMPARE(tab->stat_label("err_count")->text(), QStringLiteral("0"));
    if (tab->sub_status_label())
        QCOMPARE(tab->sub_status_label()->text(), QString());
    QCOMPARE(shown.count(), 2);
}

void TestServiceStatus::wrong_stats_change_nothing_data() {
    QTest::addColumn<int>("service");
    QTest::addColumn<Json>("stats");
    QTest::addColumn<bool>("refused");
    const Json array = Json::parse("[1]");
    const Json text_size = Json::parse(R"({"err_count":99,"upload_space":"big"})");
    const Json text_progress = Json::parse(R"({"err_count":99,"send_progress_len":"3"})");
    for (int s : {int(Crawler), int(Replace), int(Clone), int(ButtonBot)}) {
        const QByteArray name = QByteArray::number(s);
        QTest::newRow((name + " array").constData()) << s << array << true;
        QTest::newRow((name + " null").constData()) << s << Json() << true;
        // Only the clone refuses a record whose size or queue length is not a number.
        QTest::newRow((name + " text size").constData()) << s << text_size << (s == Clone);
        QTest::newRow((name + " text queue").constData()) << s << text_progress << (s == Clone);
    }
}

void TestServiceStatus::wrong_stats_change_nothing() {
    QFETCH(int, service);
    QFETCH(Json, stats);
    QFETCH(bool, refused);
    const auto tab = make_tab(service);
    tab->show_stats(Json::parse(R"({"err_count":3})"));
    QSignalSpy shown(tab.get(), &WServiceLog::stats_shown);
    tab->show_stats(stats);
    QCOMPARE(tab->stat_label("err_count")->text(), refused ? QStringLiteral("3") : QStringLiteral("99"));
    QCOMPARE(shown.count(), refused ? 0 : 1);
}

void TestServiceStatus::running_and_disconnection_data() {
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("lost");
    QTest::newRow("crawler") << int(Crawler) << QStringLiteral("❓ 未知");
    QTest::newRow("replace") << int(Replace) << QStringLiteral("❓");
    QTest::newRow("clone") << int(Clone) << QStringLiteral("❓");
    QTest::newRow("button bot") << int(ButtonBot) << QStringLiteral("❓");
}

void TestServiceStatus::running_and_disconnection() {
    QFETCH(int, service);
    QFETCH(QString, lost);
    const auto tab = make_tab(service);
    tab->show_stats(Json::parse(R"({"err_count":3})"));
    tab->set_running(true);
    QCOMPARE(tab->status_label()->text(), QStringLiteral("🟢 已启动"));
    tab->set_running(false);
    QCOMPARE(tab->status_label()->text(), QStringLiteral("🚫 已停止"));
    tab->notify_bo_disconnected();
    QCOMPARE(tab->status_label()->text(), lost);
    QCOMPARE(tab->stat_label("err_count")->text(), QStringLiteral("3"));
}

void TestServiceStatus::trend_area_under_the_statistics_data() {
    QTest::addColumn<int>("service");
    add_services();
}

void TestServiceStatus::trend_area_under_the_statistics() {
    QFETCH(int, service);
    const auto tab = make_tab(service);
    tab->resize(1200, 700);
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
    auto* area = tab->findChild<QWidget*>(QStringLiteral("trend_area"));
    auto* row = tab->findChild<QWidget*>(QStringLiteral("stats_row"));
    QVERIFY(area && row);
    QVERIFY(area->isHidden());
    QVERIFY(!tab->trend_widget());
    const int log_top = tab->log_area()->y();

    auto* chart = new QWidget;
    chart->setMinimumHeight(120);
    tab->set_trend_widget(chart);
    QCOMPARE(tab->trend_widget(), chart);
    QVERIFY(area->isVisible());
    QTRY_VERIFY(chart->isVisible() && chart->height() >= 120);
    // Under the statistics row, over the log area, as wide as the tab.
    const QRect at(chart->mapTo(tab.get(), QPoint(0, 0)), chart->size());
    QVERIFY(at.top() >= row->geometry().bottom());
    QVERIFY(at.bottom() < tab->log_area()->y());
    QCOMPARE(at.width(), tab->width());
    QVERIFY(tab->log_area()->y() > log_top);

    // Another widget replaces (and deletes) the first; nullptr empties the area.
    QPointer<QWidget> first = chart;
    auto* second = new QWidget;
    tab->set_trend_widget(second);
    QVERIFY(first.isNull());
    QCOMPARE(second->parentWidget(), area);
    tab->set_trend_widget(nullptr);
    QVERIFY(!tab->trend_widget());
    QVERIFY(area->isHidden());
    QTRY_COMPARE(tab->log_area()->y(), log_top);
}

void TestServiceStatus::find_the_tab_of_a_page() {
    QWidget page;
    QCOMPARE(find_service_status(&page), static_cast<WServiceLog*>(nullptr));
    auto* holder = new QWidget(&page);
    auto* tab = new WRTLog(holder);
    QCOMPARE(find_service_status(&page), static_cast<WServiceLog*>(tab));
    QCOMPARE(find_service_status(nullptr), static_cast<WServiceLog*>(nullptr));
}

void TestServiceStatus::statistics_are_not_cut_data() {
    QTest::addColumn<int>("service");
    QTest::addColumn<int>("point_size");
    for (int size : {9, 13, 18}) {
        for (int s : {int(Crawler), int(Replace), int(Clone), int(ButtonBot)})
            QTest::addRow("service %d, %d pt", s, size) << s << size;
    }
}

void TestServiceStatus::statistics_are_not_cut() {
    QFETCH(int, service);
    QFETCH(int, point_size);
    const auto tab = make_tab(service);
    QFont f = tab->font();
    f.setPointSize(point_size);
    tab->setFont(f);
    // Digits whose ink passes their advance in the CJK font.
    Json stats = all_stats();
    for (auto& [key, value] : stats.items()) {
        if (value.is_number_integer())
            value = 123456;
    }
    tab->show_stats(stats);
    // As narrow as the layouts allow: every group box at its minimum.
    tab->resize(tab->minimumSizeHint());
    tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(tab.get()));
    int checked = 0;
    for (const QGroupBox* box : tab->findChildren<QGroupBox*>()) {
        if (box->findChildren<QPushButton*>().size())
            continue; // the service group
        for (const QLabel* l : box->findChildren<QLabel*>()) {
            const QFontMetrics fm(l->font());
            const int ink = std::max(fm.tightBoundingRect(l->text()).right(), fm.boundingRect(l->text()).right()) + 1;
            QVERIFY2(l->contentsRect().width() >= ink, qPrintable(QStringLiteral("%1: %2 px for %3 px of ink")
                                                                      .arg(l->text())
                                                                      .arg(l->contentsRect().width())
                                                                      .arg(ink)));
            ++checked;
        }
    }
    QCOMPARE(checked, 2 * int(tab->stat_fields().size()));
}

void TestServiceStatus::progress_rows_keep_their_places() {
    WCCLogAll w;
    w.resize(1000, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto settle = [&w] {
        w.download_bar()->layout()->activate();
        w.upload_bar()->layout()->activate();
    };
    w.notify_upload_progress(Json::parse(R"({"all":10,"done":1,"file_name":"u.mp4","chat":"c"})"));
    w.notify_download_progress(Json::parse(R"({"all":10,"done":1,"file_name":"d.jpg","chat":"c"})"));
    settle();
    const int bar_x = w.download_progress()->x();
    const int file_x = w.download_file()->x();
    // Both bars start where the other does (the rows' spacings differ by one pixel).
    QVERIFY(std::abs(w.upload_progress()->x() - bar_x) <= 1);
    for (const char* record : {R"({"queue_len":3,"all":10,"done":2,"file_name":"a much longer name.mp4"})",
                               R"({"queue_len":120,"all":4096000,"done":1000,"file_name":"d.jpg"})",
                               R"({"queue_len":0,"all":10,"done":10,"is_complete":true,"file_name":"x"})"}) {
        w.notify_download_progress(Json::parse(record));
        w.notify_upload_progress(Json::parse(R"({"all":123456.789,"done":1,"file_name":"u"})"));
        settle();
        QCOMPARE(w.download_progress()->x(), bar_x);
        QCOMPARE(w.download_file()->x(), file_x);
        QCOMPARE(w.download_progress()->width(), 320);
        QCOMPARE(w.upload_progress()->width(), 320);
        QVERIFY(std::abs(w.upload_progress()->x() - bar_x) <= 1);
    }
}

QTEST_MAIN(TestServiceStatus)
#include "test_service_status.moc"
