// The documents the pages fetch while the main window is built wait until the window has been painted: in
// the order asked for, none for a page that is gone, and without telling the user of a service that is not
// there.

#include "account/w_td_login.h"
#include "common/standin_fixture.h"
#include "common/test_util.h"
#include "crawler/w_ruler.h"
#include "link/http_req.h"
#include "widgets/held_loads.h"

#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

// Notes in `log` when its widget is painted.
class PaintNote final : public QObject {
public:
    PaintNote(QWidget* w, std::vector<QString>* log) : log_(log) { w->installEventFilter(this); }
    Q_DISABLE_COPY_MOVE(PaintNote)

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && (log_->empty() || log_->back() != QStringLiteral("paint")))
            log_->push_back(QStringLiteral("paint"));
        return QObject::eventFilter(o, e);
    }

private:
    std::vector<QString>* log_;
};

} // namespace

class TestHeldLoads final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loads_run_at_once_without_a_holder();
    void held_loads_run_in_order_skipping_pages_gone();
    void loads_asked_later_go_in_at_their_place();
    void loads_wait_for_the_first_paint();
    void a_window_never_painted_still_fills();
    void held_requests_that_find_no_service_tell_nobody();
    void an_editor_fetches_its_document_when_the_loads_run();
    void the_account_page_fetches_its_configuration_when_the_loads_run();

private:
    StandinCase case_;
    Standin& s_ = case_.standin();
};

void TestHeldLoads::initTestCase() {
    QVERIFY(case_.enter());
}

void TestHeldLoads::cleanupTestCase() {
    case_.leave();
}

void TestHeldLoads::cleanup() {
    s_.point_panel_here();
    svc::set_undelivered_handler({});
}

void TestHeldLoads::loads_run_at_once_without_a_holder() {
    QObject page;
    int runs = 0;
    HeldLoads::load_or_hold(&page, [&runs] { ++runs; });
    QCOMPARE(runs, 1);
}

void TestHeldLoads::held_loads_run_in_order_skipping_pages_gone() {
    std::vector<QString> log;
    QObject first;
    auto gone = std::make_unique<QObject>();
    QObject last;
    HeldLoads held;
    QSignalSpy loaded(&held, &HeldLoads::loaded);
    HeldLoads::load_or_hold(&first, [&log] { log.push_back(QStringLiteral("first")); });
    HeldLoads::load_or_hold(gone.get(), [&log] { log.push_back(QStringLiteral("gone")); });
    HeldLoads::load_or_hold(&last, [&log] { log.push_back(QStringLiteral("last")); });
    gone.reset();
    QVERIFY(log.empty());
    QVERIFY(!held.done());

    held.run();
    QCOMPARE(log, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("last")}));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(held.done());
    // From now on a load runs when it is asked for; running again changes nothing.
    HeldLoads::load_or_hold(&first, [&log] { log.push_back(QStringLiteral("later")); });
    QCOMPARE(log.back(), QStringLiteral("later"));
    held.run();
    QCOMPARE(log.size(), std::size_t(3));
    QCOMPARE(loaded.count(), 1);
}

void TestHeldLoads::loads_asked_later_go_in_at_their_place() {
    std::vector<QString> log;
    QObject page;
    const auto load = [&log, &page](const char* name) {
        HeldLoads::load_or_hold(&page, [&log, name] { log.push_back(QString::fromLatin1(name)); });
    };
    HeldLoads held;
    QCOMPARE(HeldLoads::held_count(), std::size_t(0));
    load("a");
    load("d");
    QCOMPARE(HeldLoads::held_count(), std::size_t(2));
    {
        HeldLoads::HoldAt at(1);
        load("b");
        load("c");
    }
    {
        // A place beyond the end is the end.
        HeldLoads::HoldAt at(9);
        load("e");
        load("f");
    }
    load("g");
    // What runs first may still ask for loads: they are held and run in their place, before the others.
    held.set_before_run([&load] {
        HeldLoads::HoldAt at(0);
        load("0");
    });
    held.run();
    QCOMPARE(log, (std::vector<QString>{QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b"),
                                        QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                                        QStringLiteral("f"), QStringLiteral("g")}));
    QCOMPARE(HeldLoads::held_count(), std::size_t(0));
}

void TestHeldLoads::loads_wait_for_the_first_paint() {
    std::vector<QString> log;
    QWidget window;
    window.resize(300, 200);
    PaintNote note(&window, &log);
    auto* held = new HeldLoads();
    HeldLoads::load_or_hold(&window, [&log] { log.push_back(QStringLiteral("load")); });
    held->run_after_first_paint(&window);
    QCOMPARE(held->parent(), &window);
    QTest::qWait(50);
    QVERIFY(log.empty());

    window.show();
    QTRY_VERIFY(held->done());
    QCOMPARE(log, (std::vector<QString>{QStringLiteral("paint"), QStringLiteral("load")}));
}

void TestHeldLoads::a_window_never_painted_still_fills() {
    QWidget window;
    auto* held = new HeldLoads();
    bool ran = false;
    HeldLoads::load_or_hold(&window, [&ran] { ran = true; });
    held->run_after_first_paint(&window);
    QTRY_VERIFY_WITH_TIMEOUT(ran, 5 * HeldLoads::kLatestMs);
    QVERIFY(!window.isVisible());
}

void TestHeldLoads::held_requests_that_find_no_service_tell_nobody() {
    svc::set_host_port(tu::closed_port());
    int told = 0;
    svc::set_undelivered_handler([&told] { ++told; });
    QObject page;
    bool answered = true;
    {
        HeldLoads held;
        HeldLoads::load_or_hold(&page, [&answered] { answered = svc::http_get_ant_cfg().is_object(); });
        held.run();
    }
    QVERIFY(!answered);
    QCOMPARE(told, 0);
    // What the user asks for afterwards is reported as before.
    QVERIFY(!svc::http_get_ant_cfg().is_object());
    QCOMPARE(told, 1);
}

void TestHeldLoads::an_editor_fetches_its_document_when_the_loads_run() {
    s_.clear_journal();
    HeldLoads held;
    WRuler ruler(nullptr, true);
    QCOMPARE(s_.payloads("cr_td_web_req", "GetCfg").size(), std::size_t(0));
    QCOMPARE(ruler.plan_grid()->row_count(), 0);

    held.run();
    QCOMPARE(s_.payloads("cr_td_web_req", "GetCfg").size(), std::size_t(1));
    QVERIFY(ruler.plan_grid()->row_count() > 0);
    QVERIFY(!ruler.has_unsaved_edits());
}

void TestHeldLoads::the_account_page_fetches_its_configuration_when_the_loads_run() {
    s_.clear_journal();
    HeldLoads held;
    WTdLogin account(nullptr);
    account.reload_if_necessary();
    QCOMPARE(s_.payloads("td_web_req", "GetAntConfig").size(), std::size_t(0));
    QVERIFY(account.require_reload_config);

    held.run();
    QCOMPARE(s_.payloads("td_web_req", "GetAntConfig").size(), std::size_t(1));
    QVERIFY(!account.require_reload_config);
}

QTEST_MAIN(TestHeldLoads)
#include "test_held_loads.moc"
