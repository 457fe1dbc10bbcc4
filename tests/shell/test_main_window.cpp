// The main window: construction, navigation, indicators and the account bus.

#include "account/login_prompt.h"
#include "account/w_td_login.h"
#include "buttonbot/wbb_config.h"
#include "buttonbot/wbb_manager.h"
#include "clone/wcc_config.h"
#include "clone/wcc_manager.h"
#include "common/status_literals.h"
#include "common/test_util.h"
#include "crawler/w_crawler.h"
#include "crawler/w_ruler.h"
#include "link/launcher.h"
#include "replace/wrt_config.h"
#include "replace/wrt_manager.h"
#include "shell/fonts.h"
#include "shell/login_bus_text.h"
#include "shell/nav_tree.h"
#include "shell/status_texts.h"
#include "shell_fixture.h"
#include "widgets/glb_vars.h"
#include "widgets/log_list.h"
#include "widgets/markdown_log.h"
#include "widgets/plan_editor.h"
#include "widgets/status_note.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>

using shell_test::label;
using shell_test::make_window;
using shell_test::page_shows_line;
using Step = MainWindow::LoginStep;
using shell_test::WorkDir;

namespace {

QString dump(const Json& j) {
    return js::qs(j.dump());
}

// Hands one inner object of the account bus to the window the way the push channel does.
void push_login(MainWindow& w, const Json& inner) {
    Json msg = Json::object();
    msg["td_login_ws_bus"] = inner;
    w.on_receive_log(js::qs(msg.dump()));
}

struct Indicators {
    QString conn, login, net, speed, retry, disk, title;
};

Indicators read(const MainWindow& w) {
    return {label(w, "lbl_conn_to_service")->text(),
            label(w, "lbl_login_status")->text(),
            label(w, "net_status")->text(),
            label(w, "lbl_req_speed")->text(),
            label(w, "account_retry_status")->text(),
            label(w, "lbl_free_space")->text(),
            w.windowTitle()};
}

// Every indicator holds a text no handler writes, so that "unchanged" can be told apart.
void prime(MainWindow& w) {
    label(w, "lbl_conn_to_service")->setText(QStringLiteral("~conn"));
    label(w, "lbl_login_status")->setText(QStringLiteral("~login"));
    label(w, "net_status")->setText(QStringLiteral("~net"));
    label(w, "lbl_req_speed")->setText(QStringLiteral("~speed"));
    label(w, "account_retry_status")->setText(QStringLiteral("~retry"));
    label(w, "lbl_free_space")->setText(QStringLiteral("~disk"));
    w.setWindowTitle(QStringLiteral("~title"));
}

// Pixels of a rendered label that are clearly red.
int red_pixels(QLabel* shown) {
    const QImage img = shown->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    return n;
}

// Pairs of visible sibling widgets under `root` that overlap, and visible widgets that stick out of their
// parent, as "a / b" texts. What scrolls inside an item view or scroll area is left out.
QStringList overlaps(QWidget* root) {
    QStringList out;
    auto name = [](const QWidget* w) {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('"') + w->objectName() +
               QLatin1Char('"') + QString::number(w->geometry().x()) + QLatin1Char(',') +
               QString::number(w->geometry().y()) + QLatin1Char(' ') + QString::number(w->width()) + QLatin1Char('x') +
               QString::number(w->height());
    };
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        if (qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QToolBar*>(parent))
            return;
        QList<QWidget*> kids;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && w->isVisible())
                kids << w;
        }
        for (int i = 0; i < kids.size(); ++i) {
            if (!parent->rect().contains(kids[i]->geometry()))
                out << name(parent) + QStringLiteral(" ⊅ ") + name(kids[i]);
            for (int j = i + 1; j < kids.size(); ++j)
                if (kids[i]->geometry().intersects(kids[j]->geometry()))
                    out << name(kids[i]) + QStringLiteral(" / ") + name(kids[j]);
            walk(kids[i]);
        }
    };
    walk(root);
    return out;
}

// The plan table of an editor (the first table inside it).
QTableWidget* plan_table(QWidget* editor) {
    return editor->findChild<QTableWidget*>();
}

} // namespace

class TestMainWindow final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void construction();
    void status_bar_order_and_start_texts();
    void status_texts_as_shown_data();
    void status_texts_as_shown();
    void toolbar();
    void close_all_box_follows_marker();
    void nav_tree_nodes();
    void navigation_data();
    void navigation();
    void group_node_keeps_page();
    void connection_state();
    void minimum_size_keeps_boxes_apart();
    void stale_values_look_old_data();
    void stale_values_look_old();
    void undelivered_request_says_so_data();
    void undelivered_request_says_so();

    void account_bus_data();
    void account_bus();
    void disk_free_colour();
    void account_retry_local_time();
    void crawler_phone_star_then_login();
    void version_then_my_chats();
    void log_lines_reach_the_pages_data();
    void log_lines_reach_the_pages();
    void crawler_bus_reaches_crawler_page();
    void pushed_html_is_shown_literally();

    void prompt_flags_block_a_second_prompt();
    void push_handler_returns_before_the_prompt();
    void real_prompt_opens_once();

    void text_helpers_data();
    void text_helpers();
    void fonts_prefer_simplified_chinese();

private:
    std::unique_ptr<WorkDir> work_;
};

void TestMainWindow::initTestCase() {
    work_ = std::make_unique<WorkDir>();
    svc::set_host_port(tu::closed_port());
}

void TestMainWindow::construction() {
    auto w = make_window();
    QCOMPARE(w->windowTitle(), QStringLiteral("TovrikTG助手"));
    // Stack order: crawler, button bot, account, replace, clone.
    QCOMPARE(w->stack()->count(), 5);
    QCOMPARE(w->stack()->widget(0), static_cast<QWidget*>(w->page<WCrawler>()));
    QCOMPARE(w->stack()->widget(1), static_cast<QWidget*>(w->page<WBBManager>()));
    QCOMPARE(w->stack()->widget(2), static_cast<QWidget*>(w->page<WTdLogin>()));
    QCOMPARE(w->stack()->widget(3), static_cast<QWidget*>(w->page<WRTManager>()));
    QCOMPARE(w->stack()->widget(4), static_cast<QWidget*>(w->page<WCCManager>()));
    // The account page is shown first and its node is current.
    QCOMPARE(w->stack()->currentWidget(), static_cast<QWidget*>(w->page<WTdLogin>()));
    QCOMPARE(NavTree::tag_of(w->nav_tree()->tree()->currentItem()), std::optional<QString>(DATA_TD_LOGIN));
    QVERIFY(!w->push_thread()->isRunning());
    QVERIFY(!w->prompt_open(Step::AuthCode) && !w->prompt_open(Step::Phone) && !w->prompt_open(Step::Password));
}

void TestMainWindow::status_bar_order_and_start_texts() {
    auto w = make_window();
    const QList<QLabel*> labels{label(*w, "lbl_conn_to_service"),  label(*w, "lbl_login_status"),
                                label(*w, "net_status"),           label(*w, "lbl_req_speed"),
                                label(*w, "account_retry_status"), label(*w, "lbl_free_space")};
    const QStringList start{lit::NO_CONNECT,
                            lit::NO_LOGIN,
                            lit::NET_UNKNOWN,
                            QStringLiteral("⛳️ 请求速度:  "),
                            lit::ACCOUNT_RETRY_UNKNOWN,
                            QString()};
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels[i]->text(), start[i]);
        QCOMPARE(labels[i]->textFormat(), Qt::PlainText);
        QCOMPARE(labels[i]->parentWidget(), static_cast<QWidget*>(w->statusBar()));
    }
    w->resize(1400, 600);
    label(*w, "lbl_free_space")->setText(QStringLiteral("x"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    for (int i = 1; i < labels.size(); ++i)
        QVERIFY2(labels[i - 1]->geometry().x() < labels[i]->geometry().x(), qPrintable(QString::number(i)));
    // The program's own constants are the texts the user sees.
    const std::pair<QString, QString> constants[] = {{NO_CONNECT, lit::NO_CONNECT},
                                                     {HAS_CONNECT, lit::HAS_CONNECT},
                                                     {NO_LOGIN, lit::NO_LOGIN},
                                                     {UNKNOWN_LOGIN, lit::UNKNOWN_LOGIN},
                                                     {HAS_LOGIN, lit::HAS_LOGIN},
                                                     {NET_ONLINE, lit::NET_ONLINE},
                                                     {NET_OFFLINE, lit::NET_OFFLINE},
                                                     {NET_UNKNOWN, lit::NET_UNKNOWN},
                                                     {ACCOUNT_RETRY_TRUE, lit::ACCOUNT_RETRY_TRUE},
                                                     {ACCOUNT_RETRY_FALSE, lit::ACCOUNT_RETRY_FALSE},
                                                     {ACCOUNT_RETRY_UNKNOWN, lit::ACCOUNT_RETRY_UNKNOWN},
                                                     {REQ_SPEED_START, lit::REQ_SPEED_START}};
    for (const auto& [code, shown] : constants)
        QCOMPARE(code, shown);
}

void TestMainWindow::status_texts_as_shown_data() {
    QTest::addColumn<QStringList>("events"); // pushed messages in turn; "up" and "down" for the link
    QTest::addColumn<QString>("where");      // a status-bar label's field name, or a page's tag
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const QStringList& events, const QString& where, const QString& text) {
        QTest::newRow(name) << events << where << text;
    };
    auto login = [](const char* inner) {
        return QStringLiteral(R"({"td_login_ws_bus":%1})").arg(QString::fromUtf8(inner));
    };
    const QString conn = QStringLiteral("lbl_conn_to_service");
    const QString user = QStringLiteral("lbl_login_status");
    const QString net = QStringLiteral("net_status");
    const QString retry = QStringLiteral("account_retry_status");
    const QString up = QStringLiteral("up");
    const QString down = QStringLiteral("down");
    row("start: link", {}, conn, QStringLiteral(" 🚫 后台未连接"));
    row("start: login", {}, user, QStringLiteral(" 👤 TD用户未登录"));
    row("start: network", {}, net, QStringLiteral(" ❓ TD网络通讯未知"));
    row("start: rate", {}, QStringLiteral("lbl_req_speed"), QStringLiteral("⛳️ 请求速度:  "));
    row("start: account", {}, retry, QStringLiteral(" ❓ TD帐号状态未知"));
    row("link up", {up}, conn, QStringLiteral(" 🟢 后台已连接"));
    row("link down", {up, down}, conn, QStringLiteral(" 🚫 后台未连接"));
    row("link down: login", {login(R"({"LoginSuccess":"+1"})"), down}, user, QStringLiteral(" ❓ TD登录状态未知"));
    row("link down: network", {login(R"({"NetStatus":true})"), down}, net, QStringLiteral(" ❓ TD网络通讯未知"));
    row("link down: account", {login(R"({"AccountRetryAfter":0})"), down}, retry, QStringLiteral(" ❓ TD帐号状态未知"));
    row("logged in", {login(R"({"LoginSuccess":"+1"})")}, user, QStringLiteral(" \U0001F9D1\u200D TD用户已登录 "));
    row("not logged in", {login(R"({"Logout":1})"), login(R"({"LoginSuccess":""})")}, user,
        QStringLiteral(" 👤 TD用户未登录"));
    row("logged out", {login(R"({"Logout":1})")}, user, QStringLiteral(" ❓ TD登录状态未知"));
    row("network up", {login(R"({"NetStatus":true})")}, net, QStringLiteral("🚥 TD网络通讯正常"));
    row("network down", {login(R"({"NetStatus":false})")}, net, QStringLiteral("🚫 TD网络通讯断开"));
    row("account free", {login(R"({"AccountRetryAfter":0})")}, retry, QStringLiteral(" 🌐 TD帐号状态正常"));
    row("rate", {login(R"({"TdlibReqSpeed":5})")}, QStringLiteral("lbl_req_speed"),
        QStringLiteral("⛳️ 请求速度: 5 次/分钟 "));

    struct Service {
        const char* name;
        QString tag;
        const char* bus;
        const char* key;
        QString gone; // the mark of a lost connection
    };
    const Service services[] = {
        {"crawler", DATA_CRAWLER, "cr_td_ws_bus", "ServiceIsRunning", QStringLiteral("❓ 未知")},
        {"replace", DATA_REPLACE_TD, "replace_td_ws_bus", "ServiceIsRunning", QStringLiteral("❓")},
        {"clone", DATA_CC_TD, "cc_td_ws_bus", "ServiceIsRunning", QStringLiteral("❓")},
        {"button bot", DATA_BTN_BOT, "button_bot_ws_bus", "BotIsRunning", QStringLiteral("❓")}};
    for (const Service& sv : services) {
        auto running = [&sv](bool on) {
            return QStringLiteral(R"({"%1":{"%2":%3}})")
                .arg(QString::fromUtf8(sv.bus), QString::fromUtf8(sv.key),
                     on ? QStringLiteral("true") : QStringLiteral("false"));
        };
        const QByteArray name = sv.name;
        QTest::newRow(name + ": running") << QStringList{running(true)} << sv.tag << QStringLiteral("🟢 已启动");
        QTest::newRow(name + ": stopped") << QStringList{running(false)} << sv.tag << QStringLiteral("🚫 已停止");
        QTest::newRow(name + ": link down") << QStringList{running(true), down} << sv.tag << sv.gone;
    }
}

void TestMainWindow::status_texts_as_shown() {
    QFETCH(QStringList, events);
    QFETCH(QString, where);
    QFETCH(QString, text);
    auto w = make_window();
    for (const QString& e : events) {
        if (e == QLatin1String("up") || e == QLatin1String("down"))
            w->on_app_connect(e == QLatin1String("up"));
        else
            w->on_receive_log(e);
    }
    if (QWidget* page = w->page_widget(where)) {
        QStringList shown;
        const auto labels = page->findChildren<QLabel*>();
        for (const QLabel* l : labels)
            shown << l->text();
        QVERIFY2(shown.contains(text), qPrintable(shown.join(QLatin1Char('|'))));
    } else {
        QCOMPARE(label(*w, where.toLatin1().constData())->text(), text);
    }
}

void TestMainWindow::toolbar() {
    auto w = make_window();
    QCOMPARE(w->tool_bar()->windowTitle(), QStringLiteral("my-tool-bar"));
    QCOMPARE(w->tool_bar()->styleSheet(), QStringLiteral("font-size:12pt"));
    const auto actions = w->tool_bar()->actions();
    QCOMPARE(actions.size(), 6);
    const QStringList captions{QStringLiteral("▶️启动服务"), QStringLiteral("🚫停止服务"),
                               QStringLiteral("🌐代理设置"), QStringLiteral("💃🏻 退出")};
    const QStringList tags{QStringLiteral("start-service"), QStringLiteral("stop-service"),
                           QStringLiteral("proxy-choice"), QStringLiteral("exit")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(actions[i]->text(), captions[i]);
        QCOMPARE(actions[i]->data().toString(), tags[i]);
        QVERIFY(!actions[i]->toolTip().isEmpty() && actions[i]->toolTip() != captions[i]);
        QCOMPARE(w->toolbar_action(tags[i]), actions[i]);
    }
    QVERIFY(actions[4]->isSeparator());
    auto* box = qobject_cast<QWidgetAction*>(actions[5]);
    QVERIFY(box);
    QCOMPARE(w->tool_bar()->widgetForAction(actions[5]), static_cast<QWidget*>(w->ck_close_all()));
    QCOMPARE(w->ck_close_all()->text(), QStringLiteral("退出时关闭后台服务"));
    QCOMPARE(w->ck_close_all()->styleSheet(), QStringLiteral("font-size:10pt"));
}

void TestMainWindow::close_all_box_follows_marker() {
    QFile::remove(svc::close_all_cfg_path());
    {
        auto w = make_window();
        QVERIFY(!w->ck_close_all()->isChecked());
    }
    QFile f(svc::close_all_cfg_path());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    auto w = make_window();
    QVERIFY(w->ck_close_all()->isChecked());
    // Only the exit action writes the marker: ticking the box alone leaves the file as it is.
    w->ck_close_all()->setChecked(false);
    QVERIFY(QFile::exists(svc::close_all_cfg_path()));
    w->flush_ck_status();
    QVERIFY(!QFile::exists(svc::close_all_cfg_path()));
    w->ck_close_all()->setChecked(true);
    w->flush_ck_status();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("close-all"));
    f.close();
    QFile::remove(svc::close_all_cfg_path());
}

void TestMainWindow::nav_tree_nodes() {
    NavTree nav;
    QCOMPARE(nav.tree()->headerItem()->text(0), QStringLiteral("插件市场"));
    QCOMPARE(nav.tree()->columnCount(), 1);
    QCOMPARE(nav.minimumWidth(), 120);
    QCOMPARE(nav.maximumWidth(), 500);
    QVERIFY(!nav.tree()->hasAutoScroll());
    QCOMPARE(nav.tree()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const auto nodes = nav.all_nodes();
    const QStringList texts{QStringLiteral("TD客户端插件"),   QStringLiteral("TDlib全局设置"),
                            QStringLiteral("TD爬虫服务"),     QStringLiteral("批量替换/删除服务"),
                            QStringLiteral("频道群克隆服务"), QStringLiteral("机器人插件"),
                            QStringLiteral("按钮机器人服务")};
    const QList<std::optional<QString>> tags{std::nullopt, DATA_TD_LOGIN, DATA_CRAWLER, DATA_REPLACE_TD,
                                             DATA_CC_TD,   std::nullopt,  DATA_BTN_BOT};
    QCOMPARE(nodes.size(), texts.size());
    for (int i = 0; i < nodes.size(); ++i) {
        QCOMPARE(nodes[i]->text(0), texts[i]);
        QCOMPARE(NavTree::tag_of(nodes[i]), tags[i]);
        if (!tags[i])
            QVERIFY(nodes[i]->isExpanded());
    }
    QCOMPARE(QStringList({DATA_TD_LOGIN, DATA_CRAWLER, DATA_REPLACE_TD, DATA_CC_TD, DATA_BTN_BOT}),
             QStringList({"tdLogin", "crawler", "replace-td", "cc-td", "btn-bot"}));

    // set_active_node calls the callback as a click would.
    QList<std::optional<QString>> seen;
    nav.set_callback_changed([&seen](QTreeWidgetItem*, const std::optional<QString>& tag) { seen << tag; });
    QVERIFY(nav.set_active_node(DATA_CC_TD));
    QVERIFY(!nav.set_active_node(QStringLiteral("nothing")));
    nav.tree()->setCurrentItem(nodes[5]);
    QCOMPARE(seen, (QList<std::optional<QString>>{DATA_CC_TD, std::nullopt}));
}

void TestMainWindow::navigation_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("page");
    QTest::newRow("crawler") << DATA_CRAWLER << 0;
    QTest::newRow("button bot") << DATA_BTN_BOT << 1;
    QTest::newRow("replace") << DATA_REPLACE_TD << 3;
    QTest::newRow("clone") << DATA_CC_TD << 4;
}

void TestMainWindow::navigation() {
    QFETCH(QString, tag);
    QFETCH(int, page);
    auto w = make_window();
    QVERIFY(w->nav_tree()->set_active_node(tag));
    QCOMPARE(w->stack()->currentIndex(), page);
    // Back to the account page: it reloads its configuration when asked to.
    w->page<WTdLogin>()->require_reload_config = true;
    QVERIFY(w->nav_tree()->set_active_node(DATA_TD_LOGIN));
    QCOMPARE(w->stack()->currentWidget(), static_cast<QWidget*>(w->page<WTdLogin>()));
}

void TestMainWindow::group_node_keeps_page() {
    auto w = make_window();
    QVERIFY(w->nav_tree()->set_active_node(DATA_REPLACE_TD));
    const auto nodes = w->nav_tree()->all_nodes();
    for (QTreeWidgetItem* group : {nodes[0], nodes[5]}) {
        const QRect r = w->nav_tree()->tree()->visualItemRect(group);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTest::mouseClick(w->nav_tree()->tree()->viewport(), Qt::LeftButton, {},
                          w->nav_tree()->tree()->visualItemRect(group).center());
        Q_UNUSED(r);
        QCOMPARE(w->nav_tree()->tree()->currentItem(), group);
        QCOMPARE(w->stack()->currentWidget(), static_cast<QWidget*>(w->page<WRTManager>()));
    }
}

void TestMainWindow::connection_state() {
    auto w = make_window();
    prime(*w);
    w->page<WTdLogin>()->set_phone(QStringLiteral("+86 ***1"));
    w->on_app_connect(true);
    Indicators i = read(*w);
    QCOMPARE(i.conn, lit::HAS_CONNECT);
    QCOMPARE(i.login, QStringLiteral("~login"));

    w->on_app_connect(false);
    i = read(*w);
    QCOMPARE(i.conn, lit::NO_CONNECT);
    QCOMPARE(i.login, lit::UNKNOWN_LOGIN);
    QCOMPARE(i.net, lit::NET_UNKNOWN);
    QCOMPARE(i.retry, lit::ACCOUNT_RETRY_UNKNOWN);
    // Rate and disk keep their last text.
    QCOMPARE(i.speed, QStringLiteral("~speed"));
    QCOMPARE(i.disk, QStringLiteral("~disk"));
    // The account page shows its own disconnected mark.
    QVERIFY(tu::part<QLabel>(*w->page<WTdLogin>(), "lbl_phone")->text() != QStringLiteral("+86 ***1"));
}

void TestMainWindow::minimum_size_keeps_boxes_apart() {
    auto w = make_window();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Asked smaller than it can be, the window stops at its minimum.
    w->resize(1, 1);
    QApplication::processEvents();
    QVERIFY(!w->minimumSize().isEmpty());
    QCOMPARE(w->size(), w->minimumSize());
    for (int i = 0; i < w->stack()->count(); ++i) {
        w->stack()->setCurrentIndex(i);
        QWidget* page = w->stack()->currentWidget();
        // Every tab of a page, one after the other.
        const auto tabs = page->findChildren<QTabWidget*>();
        int rounds = 1;
        for (QTabWidget* t : tabs)
            rounds = qMax(rounds, t->count());
        for (int k = 0; k < rounds; ++k) {
            for (QTabWidget* t : tabs)
                t->setCurrentIndex(qMin(k, t->count() - 1));
            QApplication::processEvents();
            QCOMPARE(overlaps(w.get()), QStringList());
        }
    }
}

void TestMainWindow::stale_values_look_old_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<Json>("inner");
    QTest::addColumn<bool>("red");
    QTest::newRow("request rate") << QStringLiteral("speed") << Json{{"TdlibReqSpeed", 31}} << false;
    QTest::newRow("disk") << QStringLiteral("disk") << Json{{"DiskFree", {{"free_g", 40}, {"total_g", 931}}}} << false;
    QTest::newRow("low disk") << QStringLiteral("disk") << Json{{"DiskFree", {{"free_g", 1.5}, {"total_g", 931}}}}
                              << true;
}

void TestMainWindow::stale_values_look_old() {
    QFETCH(QString, which);
    QFETCH(Json, inner);
    QFETCH(bool, red);
    auto w = make_window();
    w->resize(1900, 700);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QLabel* l = which == QStringLiteral("speed") ? label(*w, "lbl_req_speed") : label(*w, "lbl_free_space");
    w->on_app_connect(true);
    push_login(*w, inner);
    // The status bar lays the new text out on its next round.
    QTRY_VERIFY(!l->text().isEmpty() && l->width() >= l->sizeHint().width());
    const QString text = l->text();
    const QImage fresh = l->grab().toImage();
    // The rate's flag emoji is red whatever the state: only the disk's text colour is looked at.
    const int fresh_red = red ? red_pixels(l) : 0;
    if (red)
        QVERIFY(fresh_red > 50);

    w->on_app_connect(false);
    // Same text, greyed: drawn otherwise, and a low disk no longer in red.
    QCOMPARE(l->text(), text);
    QVERIFY(!l->isEnabled());
    QVERIFY(l->grab().toImage() != fresh);
    if (red)
        QVERIFY(red_pixels(l) * 4 < fresh_red);
    // The link coming back is no new value: still old.
    w->on_app_connect(true);
    QVERIFY(!l->isEnabled());

    push_login(*w, inner);
    QVERIFY(l->isEnabled());
    QCOMPARE(l->text(), text);
    QCOMPARE(l->grab().toImage(), fresh);
}

void TestMainWindow::undelivered_request_says_so_data() {
    QTest::addColumn<QString>("request");
    for (const char* r : {"login", "logout", "account refresh", "account save", "crawler refresh", "replace refresh",
                          "clone refresh", "button bot refresh"})
        QTest::newRow(r) << QString::fromUtf8(r);
}

void TestMainWindow::undelivered_request_says_so() {
    QFETCH(QString, request);
    auto w = make_window();
    WTdLogin* acc = w->page<WTdLogin>();
    acc->on_ws_notify_str(Json("旧的日志"));
    tu::part<QLineEdit>(*acc, "edt_phone")->setText(QStringLiteral("+8613800000000"));
    QWidget* editor = nullptr;
    if (request == QStringLiteral("crawler refresh"))
        editor = w->page<WCrawler>()->editor();
    else if (request == QStringLiteral("replace refresh"))
        editor = w->page<WRTManager>()->config_tab();
    else if (request == QStringLiteral("clone refresh"))
        editor = w->page<WCCManager>()->editor();
    else if (request == QStringLiteral("button bot refresh"))
        editor = w->page<WBBManager>()->config_tab();
    int rows = -1;
    if (editor) {
        QVERIFY(tu::trigger_tool(editor, QStringLiteral("✝️ 新增方案")));
        rows = plan_table(editor)->rowCount();
        QCOMPARE(rows, 1);
    }
    QVERIFY(w->statusBar()->currentMessage().isEmpty());

    QString asked;
    if (request == QStringLiteral("login")) {
        tu::part<QPushButton>(*acc, "btn_login")->click();
    } else if (request == QStringLiteral("logout")) {
        tu::when_modal([](QWidget* box) { QVERIFY(tu::click(box, QStringLiteral("是"))); });
        tu::part<QPushButton>(*acc, "btn_logout")->click();
    } else if (request == QStringLiteral("account refresh")) {
        // The typed phone is an unsaved edit: the reload asks first, and goes ahead on "是".
        tu::when_modal([&asked](QWidget* box) {
            asked = tu::message_text(box);
            QVERIFY(tu::click(box, QStringLiteral("是")));
        });
        tu::part<QPushButton>(*acc, "btn_reload")->click();
        QCOMPARE(asked, QStringLiteral("放弃未保存的修改？"));
    } else if (request == QStringLiteral("account save")) {
        tu::part<QPushButton>(*acc, "btn_save")->click();
    } else {
        // An added plan is an unsaved edit once a document was loaded (the crawler's never was here): the
        // reload asks first, and goes ahead on "是".
        const bool edited = static_cast<WPlanEditor*>(editor)->has_unsaved_edits();
        if (edited) {
            tu::when_modal([&asked](QWidget* box) {
                asked = tu::message_text(box);
                QVERIFY(tu::click(box, QStringLiteral("是")));
            });
        }
        QVERIFY(tu::trigger_tool(editor, QStringLiteral("🔄 刷新")));
        QCOMPARE(asked, edited ? QStringLiteral("放弃未保存的修改？") : QString());
    }

    QCOMPARE(w->statusBar()->currentMessage(), QString::fromUtf8(UNDELIVERED_NOTE));
    // The page keeps what it shows.
    QCOMPARE(tu::item_texts(tu::part<WLogList>(*acc, "log_list")), QStringList{QStringLiteral("旧的日志")});
    QCOMPARE(tu::part<QLineEdit>(*acc, "edt_phone")->text(), QStringLiteral("+8613800000000"));
    if (editor)
        QCOMPARE(plan_table(editor)->rowCount(), rows);
    // Nothing else changes: the indicators are as they started.
    QCOMPARE(label(*w, "lbl_conn_to_service")->text(), NO_CONNECT);
}

void TestMainWindow::account_bus_data() {
    QTest::addColumn<QString>("inner");
    // Expected texts by indicator; an indicator that is not named keeps its primed text.
    QTest::addColumn<QString>("expected");
    auto row = [](const char* name, const Json& inner, const Json& expected) {
        QTest::newRow(name) << dump(inner) << dump(expected);
    };
    const std::string speed12 = "⛳️ 请求速度: 12 次/分钟 ";
    row("speed", {{"TdlibReqSpeed", 12}}, {{"speed", speed12}});
    row("speed real", {{"TdlibReqSpeed", 12.5}}, {{"speed", "⛳️ 请求速度: 12.5 次/分钟 "}});
    row("speed stops", {{"TdlibReqSpeed", 12}, {"NetStatus", true}}, {{"speed", speed12}});
    row("null does not count", {{"TdlibReqSpeed", nullptr}, {"NetStatus", true}}, {{"net", js::ss(lit::NET_ONLINE)}});
    row("disk", {{"DiskFree", {{"free_g", 3.99}, {"total_g", 931.9}}}},
        {{"disk", "  💾 磁盘可用空间: 3.99 G / 总空间: 931 G"}});
    row("disk defaults", {{"DiskFree", Json::object()}}, {{"disk", "  💾 磁盘可用空间: 0.00 G / 总空间: 0 G"}});
    row("disk stops", {{"DiskFree", {{"free_g", 10}, {"total_g", 20}}}, {"LoginSuccess", "x"}},
        {{"disk", "  💾 磁盘可用空间: 10.00 G / 总空间: 20 G"}});
    row("disk wrong type", {{"DiskFree", {{"free_g", "3"}, {"total_g", 9}}}, {"NetStatus", true}}, Json::object());
    row("disk not an object", {{"DiskFree", 5}}, Json::object());
    row("phone goes on to login", {{"CrawlerPhoneStar", "+86***12"}, {"LoginSuccess", "+86***12"}},
        {{"login", js::ss(lit::HAS_LOGIN + QLatin1Char(' '))}});
    row("phone goes on past login", {{"CrawlerPhoneStar", "+86***12"}, {"NetStatus", false}},
        {{"net", js::ss(lit::NET_OFFLINE)}});
    row("phone as text goes on", {{"CrawlerPhoneStar", 8613800}, {"NetStatus", true}},
        {{"net", js::ss(lit::NET_ONLINE)}});
    row("login", {{"LoginSuccess", "+86***12"}}, {{"login", js::ss(lit::HAS_LOGIN + QLatin1Char(' '))}});
    row("login empty", {{"LoginSuccess", ""}},
        {{"login", js::ss(lit::NO_LOGIN)},
         {"net", js::ss(lit::NET_UNKNOWN)},
         {"retry", js::ss(lit::ACCOUNT_RETRY_UNKNOWN)}});
    row("login stops", {{"LoginSuccess", "x"}, {"Logout", true}},
        {{"login", js::ss(lit::HAS_LOGIN + QLatin1Char(' '))}});
    row("login wrong type", {{"LoginSuccess", 1}, {"NetStatus", true}}, Json::object());
    row("logout", {{"Logout", 0}},
        {{"login", js::ss(lit::UNKNOWN_LOGIN)},
         {"net", js::ss(lit::NET_UNKNOWN)},
         {"retry", js::ss(lit::ACCOUNT_RETRY_UNKNOWN)}});
    row("logout stops", {{"Logout", 0}, {"Version", {{"current_version", "1"}}}},
        {{"login", js::ss(lit::UNKNOWN_LOGIN)},
         {"net", js::ss(lit::NET_UNKNOWN)},
         {"retry", js::ss(lit::ACCOUNT_RETRY_UNKNOWN)}});
    row("net online", {{"NetStatus", true}}, {{"net", js::ss(lit::NET_ONLINE)}});
    row("net offline", {{"NetStatus", false}}, {{"net", js::ss(lit::NET_OFFLINE)}});
    row("net stops", {{"NetStatus", true}, {"Version", {{"current_version", "1"}}}},
        {{"net", js::ss(lit::NET_ONLINE)}});
    row("net wrong type", {{"NetStatus", "true"}}, Json::object());
    row("retry zero", {{"AccountRetryAfter", 0}}, {{"retry", js::ss(lit::ACCOUNT_RETRY_FALSE)}});
    row("retry negative", {{"AccountRetryAfter", -5}}, {{"retry", js::ss(lit::ACCOUNT_RETRY_FALSE)}});
    row("retry wrong type", {{"AccountRetryAfter", "1709622249"}}, Json::object());
    row("retry past year 9999", {{"AccountRetryAfter", 1e18}}, Json::object());
    row("version", {{"Version", {{"current_version", "2.1"}, {"new_version", "2.2"}}}},
        {{"title", "TovrikTG助手2.1            2.2"}});
    row("version no new", {{"Version", {{"current_version", "2.1"}}}}, {{"title", "TovrikTG助手2.1            "}});
    row("version empty", {{"Version", {{"current_version", ""}, {"new_version", "9.9"}}}}, {{"title", "TovrikTG助手"}});
    row("version not an object", {{"Version", "2.1"}}, Json::object());
    row("ui cfg", {{"UiCfg", {{"a", 1}}}}, Json::object());
    row("unknown name", {{"Something", 1}}, Json::object());
    row("not an object", Json::array({1, 2}), Json::object());
    row("empty", Json::object(), Json::object());
}

void TestMainWindow::account_bus() {
    QFETCH(QString, inner);
    QFETCH(QString, expected);
    auto w = make_window();
    prime(*w);
    push_login(*w, *js::parse(inner.toStdString()));
    const Json exp = *js::parse(expected.toStdString());
    const Indicators got = read(*w);
    auto want = [&exp](const char* key, const char* primed) {
        const Json* v = js::member(exp, key);
        return v ? js::qs(v->get<std::string>()) : QString::fromUtf8(primed);
    };
    QCOMPARE(got.conn, want("conn", "~conn"));
    QCOMPARE(got.login, want("login", "~login"));
    QCOMPARE(got.net, want("net", "~net"));
    QCOMPARE(got.speed, want("speed", "~speed"));
    QCOMPARE(got.retry, want("retry", "~retry"));
    QCOMPARE(got.disk, want("disk", "~disk"));
    QCOMPARE(got.title, want("title", "~title"));
}

void TestMainWindow::disk_free_colour() {
    auto w = make_window();
    push_login(*w, {{"DiskFree", {{"free_g", 3.99}, {"total_g", 931.9}}}});
    QCOMPARE(label(*w, "lbl_free_space")->text(), QStringLiteral("  💾 磁盘可用空间: 3.99 G / 总空间: 931 G"));
    QCOMPARE(label(*w, "lbl_free_space")->styleSheet(), QStringLiteral("color:red;"));
    push_login(*w, {{"DiskFree", {{"free_g", 4}, {"total_g", 931}}}});
    QCOMPARE(label(*w, "lbl_free_space")->text(), QStringLiteral("  💾 磁盘可用空间: 4.00 G / 总空间: 931 G"));
    QCOMPARE(label(*w, "lbl_free_space")->styleSheet(), QString());
    // A value that does not fit leaves text and colour alone.
    push_login(*w, {{"DiskFree", {{"free_g", 1}, {"total_g", "x"}}}});
    QCOMPARE(label(*w, "lbl_free_space")->styleSheet(), QString());
    QCOMPARE(label(*w, "lbl_free_space")->text(), QStringLiteral("  💾 磁盘可用空间: 4.00 G / 总空间: 931 G"));
}

void TestMainWindow::account_retry_local_time() {
    auto w = make_window();
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 4, 9), Qt::LocalTime);
    push_login(*w, {{"AccountRetryAfter", when.toSecsSinceEpoch()}});
    QCOMPARE(label(*w, "account_retry_status")->text(),
             lit::ACCOUNT_RETRY_TRUE + QStringLiteral(" 将在 2024-3-5 7:4:9 恢复访问"));
    const QDateTime late(QDate(2031, 12, 25), QTime(23, 59, 58), Qt::LocalTime);
    push_login(*w, {{"AccountRetryAfter", static_cast<double>(late.toSecsSinceEpoch()) + 0.75}});
    QCOMPARE(label(*w, "account_retry_status")->text(),
             lit::ACCOUNT_RETRY_TRUE + QStringLiteral(" 将在 2031-12-25 23:59:58 恢复访问"));
    push_login(*w, {{"AccountRetryAfter", 0}});
    QCOMPARE(label(*w, "account_retry_status")->text(), lit::ACCOUNT_RETRY_FALSE);
}

void TestMainWindow::crawler_phone_star_then_login() {
    auto w = make_window();
    push_login(*w, {{"CrawlerPhoneStar", "+86 138****0000"}, {"LoginSuccess", "+86 138****0000"}});
    QCOMPARE(tu::part<QLabel>(*w->page<WTdLogin>(), "lbl_phone")->text(), QStringLiteral("+86 138****0000"));
    QCOMPARE(label(*w, "lbl_login_status")->text(), lit::HAS_LOGIN + QLatin1Char(' '));
    // A number is shown as its digits.
    push_login(*w, {{"CrawlerPhoneStar", 8613800000000LL}});
    QCOMPARE(tu::part<QLabel>(*w->page<WTdLogin>(), "lbl_phone")->text(), QStringLiteral("8613800000000"));
}

void TestMainWindow::version_then_my_chats() {
    auto w = make_window();
    const Json chats = Json::array({Json::array({-1001234567890123LL, "频道 A"}), Json::array({42, "B"})});
    push_login(*w, {{"Version", {{"current_version", "3.0"}, {"new_version", "3.1"}}}, {"MyChats", chats}});
    QCOMPARE(w->windowTitle(), QStringLiteral("TovrikTG助手3.0            3.1"));
    QCOMPARE(dump(all_my_chats()), dump(chats));

    const Json full = Json::array({Json::array({-100777, "C", true})});
    push_login(*w, {{"MyChatsFull", full}});
    QCOMPARE(dump(all_my_chats_full()), dump(full));
    // MyChats stops: MyChatsFull of the same message is left alone.
    push_login(*w, {{"MyChats", Json::array()}, {"MyChatsFull", Json::array()}});
    QCOMPARE(dump(all_my_chats()), QStringLiteral("[]"));
    QCOMPARE(dump(all_my_chats_full()), dump(full));
    // A Version that does not fit ends the handling before the chat lists.
    push_login(*w, {{"Version", 3}, {"MyChats", chats}});
    QCOMPARE(dump(all_my_chats()), QStringLiteral("[]"));
}

void TestMainWindow::log_lines_reach_the_pages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("markdown");
    QTest::newRow("LogX") << "LogX" << false;
    QTest::newRow("LogXDetail") << "LogXDetail" << false;
    QTest::newRow("MarkDown") << "MarkDown" << true;
}

void TestMainWindow::log_lines_reach_the_pages() {
    QFETCH(QString, name);
    QFETCH(bool, markdown);
    auto w = make_window();
    const QString line = QStringLiteral("line of %1 <i>kept</i>").arg(name);
    push_login(*w, {{js::ss(name), js::ss(line)}});
    for (QWidget* page : {static_cast<QWidget*>(w->page<WCrawler>()), static_cast<QWidget*>(w->page<WTdLogin>()),
                          static_cast<QWidget*>(w->page<WRTManager>()), static_cast<QWidget*>(w->page<WCCManager>())})
        QVERIFY2(page_shows_line(page, line), page->metaObject()->className());
    QVERIFY(!page_shows_line(w->page<WBBManager>(), line));
    QCOMPARE(get_markdown_logs().contains(line), markdown);

    // Earlier names stop before the log: nothing is added.
    const QString hidden = QStringLiteral("hidden %1").arg(name);
    push_login(*w, {{"UiCfg", 1}, {js::ss(name), js::ss(hidden)}});
    QVERIFY(!page_shows_line(w->page<WTdLogin>(), hidden));
}

void TestMainWindow::crawler_bus_reaches_crawler_page() {
    auto w = make_window();
    // The crawler page's own log line; the first bus of the message wins, so the account bus gets nothing.
    const QString line = QStringLiteral("crawler bus line");
    Json msg = Json::object();
    msg["cr_td_ws_bus"] = {{"LogX", js::ss(line)}};
    msg["td_login_ws_bus"] = {{"NetStatus", true}};
    w->on_receive_handler(msg);
    QVERIFY(page_shows_line(w->page_widget(DATA_CRAWLER), line));
    for (const QString& other : {DATA_TD_LOGIN, DATA_REPLACE_TD, DATA_CC_TD, DATA_BTN_BOT})
        QVERIFY2(!page_shows_line(w->page_widget(other), line), qPrintable(other));
    QCOMPARE(label(*w, "net_status")->text(), QStringLiteral(" ❓ TD网络通讯未知"));
}

void TestMainWindow::pushed_html_is_shown_literally() {
    auto w = make_window();
    push_login(*w, {{"TdlibReqSpeed", "<b>9</b>"}});
    QCOMPARE(label(*w, "lbl_req_speed")->text(), QStringLiteral("⛳️ 请求速度: <b>9</b> 次/分钟 "));
    QCOMPARE(label(*w, "lbl_req_speed")->textFormat(), Qt::PlainText);
    push_login(*w, {{"Version", {{"current_version", "<img src=x>"}}}});
    QCOMPARE(w->windowTitle(), QStringLiteral("TovrikTG助手<img src=x>            "));
}

void TestMainWindow::prompt_flags_block_a_second_prompt() {
    auto w = make_window();
    int phone_runs = 0;
    int code_runs = 0;
    bool flag_inside = false;
    // While the phone prompt runs, the service asks again for the phone and then for the code.
    w->set_prompt(Step::Phone, [&]() -> std::optional<QString> {
        ++phone_runs;
        flag_inside = w->prompt_open(Step::Phone);
        w->page<WCrawler>()->require_reload_config = false;
        w->page<WTdLogin>()->require_reload_config = false;
        push_login(*w, {{"AskPhone", true}});
        push_login(*w, {{"AskAuthCode", true}});
        return std::nullopt;
    });
    w->set_prompt(Step::AuthCode, [&]() -> std::optional<QString> {
        ++code_runs;
        return std::nullopt;
    });
    push_login(*w, {{"AskPhone", true}});
    QTRY_COMPARE(code_runs, 1);
    QCOMPARE(phone_runs, 1);
    QVERIFY(flag_inside);
    // The repeated request still marks both pages for reloading.
    QVERIFY(w->page<WCrawler>()->require_reload_config);
    QVERIFY(w->page<WTdLogin>()->require_reload_config);
    QVERIFY(!w->prompt_open(Step::Phone) && !w->prompt_open(Step::AuthCode) && !w->prompt_open(Step::Password));

    // Once closed, the next request opens the prompt again.
    w->set_prompt(Step::Phone, [&]() -> std::optional<QString> {
        ++phone_runs;
        return QStringLiteral("+8613800000000");
    });
    push_login(*w, {{"AskPhone", true}});
    QTRY_COMPARE(phone_runs, 2);

    int password_runs = 0;
    w->set_prompt(Step::Password, [&]() -> std::optional<QString> {
        ++password_runs;
        push_login(*w, {{"AskPassword", 1}});
        return std::nullopt;
    });
    // AskAuthCode comes before AskPassword in the table and stops.
    push_login(*w, {{"AskAuthCode", true}, {"AskPassword", true}});
    QTRY_COMPARE(code_runs, 2);
    QCoreApplication::processEvents();
    QCOMPARE(password_runs, 0);
    push_login(*w, {{"AskPassword", true}});
    QTRY_COMPARE(password_runs, 1);
    QTRY_VERIFY(!w->prompt_open(Step::Password));
    QCoreApplication::processEvents();
    QCOMPARE(password_runs, 1);
}

void TestMainWindow::push_handler_returns_before_the_prompt() {
    auto w = make_window();
    QStringList order;
    w->set_prompt(Step::Phone, [&]() -> std::optional<QString> {
        order << QStringLiteral("prompt");
        return std::nullopt;
    });
    push_login(*w, {{"AskPhone", true}});
    order << QStringLiteral("handler returned");
    // Already counted as open: a repeat before the prompt has run queues no second one.
    QVERIFY(w->prompt_open(Step::Phone));
    QVERIFY(w->page<WTdLogin>()->require_reload_config);
    push_login(*w, {{"AskPhone", true}});
    QTRY_VERIFY(!w->prompt_open(Step::Phone));
    QCoreApplication::processEvents();
    QCOMPARE(order, (QStringList{QStringLiteral("handler returned"), QStringLiteral("prompt")}));
}

void TestMainWindow::real_prompt_opens_once() {
    auto w = make_window();
    QWidget* first = nullptr;
    int prompts_while_open = -1;
    bool other_kind_opened = false;
    tu::when_modal([&](QWidget* dlg) {
        first = dlg;
        QVERIFY(w->prompt_open(Step::Phone));
        push_login(*w, {{"AskPhone", true}});
        QCoreApplication::processEvents();
        prompts_while_open = 0;
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget* t : tops)
            if (qobject_cast<DlgLoginPrompt*>(t) && t->isVisible())
                ++prompts_while_open;
        QCOMPARE(QApplication::activeModalWidget(), dlg);
        // A prompt of another kind is not blocked by this one. The phone prompt is gone by then, and the next
        // one may stand at its address: it is watched, not compared by address.
        const QPointer<QWidget> phone(dlg);
        tu::when_modal_other(dlg, [&, phone](QWidget* code) {
            other_kind_opened = code != phone && qobject_cast<DlgLoginPrompt*>(code);
            auto* p = qobject_cast<DlgLoginPrompt*>(code);
            QVERIFY(p);
            p->cancel_button()->click();
        });
        push_login(*w, {{"AskAuthCode", true}});
        auto* p = qobject_cast<DlgLoginPrompt*>(dlg);
        QVERIFY(p);
        p->cancel_button()->click();
    });
    push_login(*w, {{"AskPhone", true}});
    QTRY_VERIFY(first);
    QTRY_VERIFY(other_kind_opened);
    QCOMPARE(prompts_while_open, 1);
    QTRY_VERIFY(!w->prompt_open(Step::Phone) && !w->prompt_open(Step::AuthCode));
}

void TestMainWindow::text_helpers_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("int") << "7"
                         << "7";
    QTest::newRow("whole real") << "7.0"
                                << "7.0";
    QTest::newRow("real") << "0.25"
                          << "0.25";
    QTest::newRow("big real") << "1e20"
                              << "1e+20";
    QTest::newRow("negative") << "-3"
                              << "-3";
}

void TestMainWindow::text_helpers() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(py_number_text(*js::parse(value.toStdString())), expected);
}

void TestMainWindow::fonts_prefer_simplified_chinese() {
    apply_panel_fonts();
    const QFont f = QApplication::font();
    QCOMPARE(f.families().value(0), QStringLiteral("Noto Sans CJK SC"));
    QVERIFY(f.families().contains(QStringLiteral("Noto Color Emoji")));
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC")))
        QSKIP("Noto Sans CJK SC is not installed here");
    // What a label actually gets, whatever the locale (tests run with LANG=C.UTF-8).
    QLabel l(QStringLiteral("直复"));
    QCOMPARE(QFontInfo(l.font()).family(), QStringLiteral("Noto Sans CJK SC"));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
