// The main window's push path under a flood from the stand-in: messages reach the GUI thread in batches
// and every account-wide line still lands, in order, in each log list that copies it.

#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "shell/status_texts.h"
#include "shell_fixture.h"
#include "widgets/log_list.h"
#include "widgets/ui_consts.h"

#include <QEventLoop>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

using shell_test::WorkDir;

namespace {

// Asks the stand-in for `total` LogX lines "flood 0", "flood 1", ... on the account bus.
void flood(const Standin& s, int per_second, int batch, int total) {
    const Json body{{"per_second", per_second}, {"batch", batch}, {"total", total}};
    s.control(QStringLiteral("POST"), QStringLiteral("/_test/flood"), QByteArray::fromStdString(body.dump()));
}

QStringList flood_lines(int from, int to) {
    QStringList out; // newest first, as a log list shows them
    for (int i = to - 1; i >= from; --i)
        out << QStringLiteral("flood %1").arg(i);
    return out;
}

} // namespace

class TestPushBatches final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void flood_reaches_every_copying_list_data();
    void flood_reaches_every_copying_list();
    void nested_event_loop_keeps_the_order();

private:
    // Connected to the stand-in; `seen` records the account bus's LogX texts as the router hands them on.
    void open_window();

    std::unique_ptr<WorkDir> work_;
    std::unique_ptr<Standin> standin_;
    std::unique_ptr<MainWindow> w_;
    QStringList seen_;
    std::function<void(const QString&)> on_seen_;
};

void TestPushBatches::init() {
    work_ = std::make_unique<WorkDir>();
    standin_ = std::make_unique<Standin>(QStringList{QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY(standin_->start());
    standin_->point_panel_here();
    seen_.clear();
    on_seen_ = nullptr;
}

void TestPushBatches::cleanup() {
    w_.reset();
    standin_.reset();
    work_.reset();
}

void TestPushBatches::open_window() {
    w_ = shell_test::make_window(standin_->ws_url());
    w_->add_push_listener(PushRouter::Bus::Login, [this](PushRouter::Bus, const Json& inner) {
        const QString text = js::get_text(inner, "LogX");
        seen_ << text;
        if (on_seen_)
            on_seen_(text);
    });
    w_->start_push_thread();
    QTRY_COMPARE_WITH_TIMEOUT(w_->findChild<QLabel*>(QStringLiteral("lbl_conn_to_service"))->text(), HAS_CONNECT,
                              10000);
    QTRY_COMPARE(standin_->clients(), 1);
}

void TestPushBatches::flood_reaches_every_copying_list_data() {
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("per_frame");
    QTest::newRow("1 a frame") << 300 << 1;
    QTest::newRow("100 a frame, beyond the bound") << 1700 << 100;
    QTest::newRow("uneven frames") << 777 << 37;
}

void TestPushBatches::flood_reaches_every_copying_list() {
    QFETCH(int, total);
    QFETCH(int, per_frame);
    open_window();
    flood(*standin_, 100000, per_frame, total);
    QTRY_COMPARE_WITH_TIMEOUT(seen_.size(), total, 30000);
    // Every message once, in order.
    QCOMPARE(seen_, [&] {
        QStringList l = flood_lines(0, total);
        std::reverse(l.begin(), l.end());
        return l;
    }());
    // The account page and the crawler, replace and clone pages copy the account-wide lines; each of
    // their lists holds the newest 500 (or all), newest first.
    const QStringList expected = flood_lines(std::max(0, total - HIGH_LOG_LEN), total);
    int filled = 0;
    for (const WLogList* list : w_->findChildren<WLogList*>()) {
        if (list->count() == 0)
            continue;
        ++filled;
        QCOMPARE(tu::item_texts(list), expected);
    }
    QCOMPARE(filled, 4);
}

void TestPushBatches::nested_event_loop_keeps_the_order() {
    // A handler that runs an event loop of its own (as a prompt does) while more messages arrive: those
    // are handled inside it, and the ones taken before it still come before them.
    open_window();
    bool spun = false;
    on_seen_ = [&](const QString& text) {
        if (spun || text != QStringLiteral("flood 5"))
            return;
        spun = true;
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
    };
    constexpr int kTotal = 400;
    flood(*standin_, 2000, 10, kTotal);
    QTRY_COMPARE_WITH_TIMEOUT(seen_.size(), kTotal, 30000);
    QVERIFY(spun);
    QStringList in_order = flood_lines(0, kTotal);
    std::reverse(in_order.begin(), in_order.end());
    QCOMPARE(seen_, in_order);
    const auto lists = w_->findChildren<WLogList*>();
    for (const WLogList* list : lists) {
        if (list->count())
            QCOMPARE(tu::item_texts(list), flood_lines(0, kTotal));
    }
}

QTEST_MAIN(TestPushBatches)
#include "test_push_batches.moc"
