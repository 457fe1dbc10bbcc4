// The proxy dialogs driven through their buttons, as the user meets them.

#include "common/full_disk.h"
#include "common/test_util.h"
#include "link/launcher.h"
#include "proxy/dlg_proxy.h"
#include "proxy/proxy_choice.h"
#include "proxy/proxy_file.h"
#include "widgets/ui_consts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString dump(const Json& j) {
    return js::qs(nlohmann::json::parse(j.dump()).dump());
}

Json http_record(const char* server, int port, bool enabled) {
    return Json{{"enabled", enabled}, {"tp", "http"},    {"server", server},
                {"port", port},       {"user_name", ""}, {"password", ""}};
}

QList<bool> ticks(const QListWidget* list) {
    QList<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out << (list->item(i)->checkState() == Qt::Checked);
    return out;
}

QList<bool> enabled_flags(const Json& records) {
    QList<bool> out;
    for (const Json& r : records)
        out << js::get_bool(r, "enabled");
    return out;
}

// Fills the proxy dialog for one kind and presses "确定".
struct ProxyInput {
    ProxyInput(QString k, QString s, QString p, QString u = {}, QString pw = {}, QString sec = {})
        : kind(std::move(k)), server(std::move(s)), port(std::move(p)), user(std::move(u)), password(std::move(pw)),
          secret(std::move(sec)) {}
    QString kind;
    QString server;
    QString port;
    QString user;
    QString password;
    QString secret;
};

void fill_and_confirm(QWidget* w, const ProxyInput& in) {
    auto* d = qobject_cast<DlgProxy*>(w);
    QVERIFY(d);
    if (in.kind == QStringLiteral("socks5"))
        d->socks5_choice()->click();
    else if (in.kind == QStringLiteral("mtp"))
        d->mtp_choice()->click();
    else
        d->http_choice()->click();
    if (in.kind == QStringLiteral("mtp")) {
        QCOMPARE(d->pages()->currentWidget(), d->mtp_page());
        d->mtp_page()->server_edit()->setText(in.server);
        d->mtp_page()->port_edit()->setText(in.port);
        d->mtp_page()->secret_edit()->setText(in.secret);
    } else {
        WidgetHttpSocks5* page = in.kind == QStringLiteral("socks5") ? d->socks5_page() : d->http_page();
        QCOMPARE(d->pages()->currentWidget(), page);
        page->server_edit()->setText(in.server);
        page->port_edit()->setText(in.port);
        page->user_edit()->setText(in.user);
        page->password_edit()->setText(in.password);
    }
    QVERIFY(tu::click(d, QStringLiteral("确定")));
}

// Clicks "添加代理" of the list dialog and answers the proxy dialog with `in`.
void add_through_dialog(DlgProxyChoice* dlg, const ProxyInput& in) {
    tu::when_modal_other(dlg, [in](QWidget* w) { fill_and_confirm(w, in); });
    QVERIFY(tu::click(dlg, QStringLiteral("添加代理")));
}

} // namespace

class TestProxyDialog final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fill_keeps_last_enabled_only();
    void tick_rules();
    void add_each_kind_data();
    void add_each_kind();
    void add_ticks_the_new_proxy();
    void bad_port_keeps_dialog_open();
    void refusals_say_why_data();
    void refusals_say_why();
    void edit_keeps_tick_and_cancel_keeps_item();
    void edit_fills_the_dialog();
    void delete_current();
    void cancel_returns_list_without_writing();
    void ok_writes_the_file();
    void ok_on_empty_list_writes_empty_sequence();
    void unwritable_file_keeps_dialog_open();
    void unreadable_file_is_kept_before_it_is_written_over_data();
    void unreadable_file_is_kept_before_it_is_written_over();
    void full_disk_keeps_the_file_and_says_why();

private:
    QTemporaryDir dir_;
    QString old_cwd_;
};

void TestProxyDialog::init() {
    old_cwd_ = QDir::currentPath();
    QVERIFY(dir_.isValid());
    QVERIFY(QDir::setCurrent(dir_.path()));
    QFile::remove(svc::ui_proxy_cfg_path());
}

void TestProxyDialog::cleanup() {
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    QDir::setCurrent(old_cwd_);
}

void TestProxyDialog::fill_keeps_last_enabled_only() {
    DlgProxyChoice dlg;
    dlg.data2ctl(Json::array({http_record("a", 1, true), http_record("b", 2, false), http_record("c", 3, true)}));
    QCOMPARE(
        tu::item_texts(dlg.proxy_list()),
        (QStringList{QStringLiteral("HTTP a : 1 "), QStringLiteral("HTTP b : 2 "), QStringLiteral("HTTP c : 3 ")}));
    QCOMPARE(ticks(dlg.proxy_list()), (QList<bool>{false, false, true}));
    QCOMPARE(enabled_flags(dlg.get_data()), (QList<bool>{false, false, true}));
    QVERIFY(dlg.proxy_list()->item(2)->isSelected());
}

void TestProxyDialog::tick_rules() {
    DlgProxyChoice dlg;
    dlg.data2ctl(Json::array({http_record("a", 1, false), http_record("b", 2, true), http_record("c", 3, false)}));

    // Ticking one unticks and deselects every other one.
    dlg.proxy_list()->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(ticks(dlg.proxy_list()), (QList<bool>{true, false, false}));
    QCOMPARE(enabled_flags(dlg.get_data()), (QList<bool>{true, false, false}));
    QVERIFY(dlg.proxy_list()->item(0)->isSelected());
    QVERIFY(!dlg.proxy_list()->item(1)->isSelected());

    // Unticking the ticked one leaves no proxy in use.
    dlg.proxy_list()->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(ticks(dlg.proxy_list()), (QList<bool>{false, false, false}));
    QCOMPARE(enabled_flags(dlg.get_data()), (QList<bool>{false, false, false}));
    QVERIFY(!dlg.proxy_list()->item(0)->isSelected());

    dlg.proxy_list()->item(2)->setCheckState(Qt::Checked);
    dlg.proxy_list()->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(enabled_flags(dlg.get_data()), (QList<bool>{false, true, false}));
}

void TestProxyDialog::add_each_kind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("expected_record");
    QTest::addColumn<QString>("expected_text");
    QTest::newRow("http")
        << "http"
        << " 8080 "
        << R"({"enabled":true,"tp":"http","server":"10.0.0.1","port":8080,"user_name":"u","password":"p"})"
        << "HTTP 10.0.0.1 : 8080 ";
    QTest::newRow("socks5")
        << "socks5"
        << "1080"
        << R"({"enabled":true,"tp":"socks5","server":"10.0.0.1","port":1080,"user_name":"u","password":"p"})"
        << "SOCKS5 10.0.0.1 : 1080 ";
    QTest::newRow("mtp keeps the port as typed")
        << "mtp"
        << "443"
        << R"({"enabled":true,"tp":"mtp","server":"10.0.0.1","port":"443","secret":"s3"})"
        << "MTP 10.0.0.1 : 443 ";
    QTest::newRow("mtp keeps a leading zero as typed")
        << "mtp"
        << "0443"
        << R"({"enabled":true,"tp":"mtp","server":"10.0.0.1","port":"0443","secret":"s3"})"
        << "MTP 10.0.0.1 : 0443 ";
}

void TestProxyDialog::add_each_kind() {
    QFETCH(QString, kind);
    QFETCH(QString, port);
    QFETCH(QString, expected_record);
    QFETCH(QString, expected_text);
    DlgProxyChoice dlg;
    add_through_dialog(
        &dlg, {kind, QStringLiteral("10.0.0.1"), port, QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("s3")});
    QCOMPARE(dlg.proxy_list()->count(), 1);
    QCOMPARE(dlg.proxy_list()->item(0)->text(), expected_text);
    // Exactly the fields of the kind, in this order.
    QCOMPARE(js::qs(dlg.get_data().at(0).dump()), expected_record);
}

void TestProxyDialog::add_ticks_the_new_proxy() {
    DlgProxyChoice dlg;
    dlg.data2ctl(Json::array({http_record("old", 1, true)}));
    add_through_dialog(&dlg, {QStringLiteral("http"), QStringLiteral("new"), QStringLiteral("2")});
    QCOMPARE(ticks(dlg.proxy_list()), (QList<bool>{false, true}));
    QCOMPARE(enabled_flags(dlg.get_data()), (QList<bool>{false, true}));
}

void TestProxyDialog::bad_port_keeps_dialog_open() {
    DlgProxyChoice dlg;
    bool stayed_open = false;
    tu::when_modal_other(&dlg, [&stayed_open](QWidget* w) {
        auto* d = qobject_cast<DlgProxy*>(w);
        QVERIFY(d);
        d->http_page()->server_edit()->setText(QStringLiteral("h"));
        d->http_page()->port_edit()->setText(QStringLiteral("80a"));
        QVERIFY(tu::click(d, QStringLiteral("确定")));
        stayed_open = d->isVisible();
        QVERIFY(tu::click(d, QStringLiteral("取消")));
    });
    QVERIFY(tu::click(&dlg, QStringLiteral("添加代理")));
    QVERIFY(stayed_open);
    QCOMPARE(dlg.proxy_list()->count(), 0);
}

void TestProxyDialog::refusals_say_why_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("reason");
    const QString port = QStringLiteral("端口必须是 1 到 65535 之间的数字");
    const QString mtp = QStringLiteral("MTP 代理需要填写 ip地址、端口和 secret");
    QTest::newRow("http, empty port") << "http"
                                      << "h"
                                      << ""
                                      << "" << port;
    QTest::newRow("http, port not a number") << "http"
                                             << "h"
                                             << "80a"
                                             << "" << port;
    QTest::newRow("http, port 0") << "http"
                                  << "h"
                                  << "0"
                                  << "" << port;
    QTest::newRow("socks5, port above 65535") << "socks5"
                                              << "h"
                                              << "65536"
                                              << "" << port;
    QTest::newRow("socks5, negative port") << "socks5"
                                           << "h"
                                           << "-1"
                                           << "" << port;
    QTest::newRow("mtp, every field empty") << "mtp"
                                            << ""
                                            << ""
                                            << "" << mtp;
    QTest::newRow("mtp, no secret") << "mtp"
                                    << "h"
                                    << "443"
                                    << "" << mtp;
    QTest::newRow("mtp, blank server") << "mtp"
                                       << "  "
                                       << "443"
                                       << "s" << mtp;
    QTest::newRow("mtp, port not a number") << "mtp"
                                            << "h"
                                            << "x1"
                                            << "s" << port;
}

// A refused "确定" says why under the fields; the dialog stays open with everything as typed.
void TestProxyDialog::refusals_say_why() {
    QFETCH(QString, kind);
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, secret);
    QFETCH(QString, reason);
    DlgProxyChoice dlg;
    bool checked = false;
    tu::when_modal_other(&dlg, [&](QWidget* w) {
        auto* d = qobject_cast<DlgProxy*>(w);
        QVERIFY(d);
        const auto close = tu::reject_at_exit(d);
        auto* why = d->findChild<QLabel*>(QStringLiteral("refusal"));
        QVERIFY(why);
        QVERIFY(why->isHidden());
        QLineEdit* edt_server = d->http_page()->server_edit();
        QLineEdit* edt_port = d->http_page()->port_edit();
        if (kind == QLatin1String("socks5")) {
            d->socks5_choice()->click();
            edt_server = d->socks5_page()->server_edit();
            edt_port = d->socks5_page()->port_edit();
        } else if (kind == QLatin1String("mtp")) {
            d->mtp_choice()->click();
            edt_server = d->mtp_page()->server_edit();
            edt_port = d->mtp_page()->port_edit();
            d->mtp_page()->secret_edit()->setText(secret);
        }
        edt_server->setText(server);
        edt_port->setText(port);
        QVERIFY(tu::click(d, QStringLiteral("确定")));
        QVERIFY(d->isVisible());
        QVERIFY(why->isVisible());
        QCOMPARE(why->text(), reason);
        QCOMPARE(why->textFormat(), Qt::PlainText);
        QCOMPARE(edt_server->text(), server);
        QCOMPARE(edt_port->text(), port);
        if (kind == QLatin1String("mtp"))
            QCOMPARE(d->mtp_page()->secret_edit()->text(), secret);
        checked = true;
    });
    QVERIFY(tu::click(&dlg, QStringLiteral("添加代理")));
    QVERIFY(checked);
    QCOMPARE(dlg.proxy_list()->count(), 0);
}

void TestProxyDialog::edit_keeps_tick_and_cancel_keeps_item() {
    DlgProxyChoice dlg;
    dlg.data2ctl(Json::array({http_record("a", 1, false), http_record("b", 2, true)}));
    dlg.proxy_list()->setCurrentRow(1);
    tu::when_modal_other(&dlg, [](QWidget* w) {
        fill_and_confirm(w, {QStringLiteral("socks5"), QStringLiteral("b2"), QStringLiteral("22")});
    });
    QVERIFY(tu::click(&dlg, QStringLiteral("修改")));
    QCOMPARE(dlg.proxy_list()->item(1)->text(), QStringLiteral("SOCKS5 b2 : 22 "));
    QCOMPARE(ticks(dlg.proxy_list()), (QList<bool>{false, true}));
    QCOMPARE(enabled_flags(dlg.get_data()), (QList<bool>{false, true}));

    // Editing an unticked proxy keeps it unticked.
    dlg.proxy_list()->setCurrentRow(0);
    tu::when_modal_other(&dlg, [](QWidget* w) {
        fill_and_confirm(w, {QStringLiteral("http"), QStringLiteral("a2"), QStringLiteral("11")});
    });
    QVERIFY(tu::click(&dlg, QStringLiteral("修改")));
    QCOMPARE(enabled_flags(dlg.get_data()), (QList<bool>{false, true}));

    const QString before = dump(dlg.get_data());
    tu::when_modal_other(&dlg, [](QWidget* w) {
        auto* d = qobject_cast<DlgProxy*>(w);
        QVERIFY(d);
        d->http_page()->server_edit()->setText(QStringLiteral("changed"));
        QVERIFY(tu::click(d, QStringLiteral("取消")));
    });
    QVERIFY(tu::click(&dlg, QStringLiteral("修改")));
    QCOMPARE(dump(dlg.get_data()), before);
}

void TestProxyDialog::edit_fills_the_dialog() {
    DlgProxy d;
    // No kind counts as http; no port shows 33210.
    d.data2ctl(Json{{"server", "s"}, {"user_name", "u"}});
    QVERIFY(d.http_choice()->isChecked());
    QCOMPARE(d.http_page()->server_edit()->text(), QStringLiteral("s"));
    QCOMPARE(d.http_page()->port_edit()->text(), QStringLiteral("33210"));
    QCOMPARE(d.http_page()->user_edit()->text(), QStringLiteral("u"));

    DlgProxy m;
    m.data2ctl(Json{{"tp", "mtp"}, {"server", "m"}, {"port", "443"}, {"secret", "sec"}});
    QVERIFY(m.mtp_choice()->isChecked());
    QCOMPARE(m.pages()->currentWidget(), m.mtp_page());
    QCOMPARE(m.mtp_page()->port_edit()->text(), QStringLiteral("443"));
    QCOMPARE(m.mtp_page()->secret_edit()->text(), QStringLiteral("sec"));
    QCOMPARE(m.mtp_page()->secret_edit()->echoMode(), QLineEdit::Password);
    // Only the record's kind is filled.
    QCOMPARE(m.http_page()->server_edit()->text(), QString());
    QCOMPARE(js::qs(m.get_data().dump()),
             QStringLiteral(R"({"enabled":false,"tp":"mtp","server":"m","port":"443","secret":"sec"})"));

    DlgProxy s;
    s.data2ctl(Json{{"tp", "socks5"}, {"server", "x"}, {"port", 9050}});
    QVERIFY(s.socks5_choice()->isChecked());
    QCOMPARE(s.socks5_page()->port_edit()->text(), QStringLiteral("9050"));
    QCOMPARE(s.http_page()->port_edit()->text(), QString());
}

void TestProxyDialog::delete_current() {
    DlgProxyChoice dlg;
    dlg.data2ctl(Json::array({http_record("a", 1, false), http_record("b", 2, true), http_record("c", 3, false)}));
    dlg.proxy_list()->setCurrentRow(1);
    QVERIFY(tu::click(&dlg, QStringLiteral("删除")));
    QCOMPARE(tu::item_texts(dlg.proxy_list()),
             (QStringList{QStringLiteral("HTTP a : 1 "), QStringLiteral("HTTP c : 3 ")}));
    dlg.proxy_list()->setCurrentItem(nullptr);
    QVERIFY(tu::click(&dlg, QStringLiteral("删除")));
    QCOMPARE(dlg.proxy_list()->count(), 2);
}

void TestProxyDialog::cancel_returns_list_without_writing() {
    // First start: cancel writes nothing.
    tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("取消"))); });
    QCOMPARE(dump(show_dlg_proxy_choice()), QStringLiteral("[]"));
    QVERIFY(!QFile::exists(svc::ui_proxy_cfg_path()));

    const Json on_disk = Json::array({http_record("a", 1, false), http_record("b", 2, true)});
    QVERIFY(proxy_file::save(svc::ui_proxy_cfg_path(), on_disk));
    tu::when_modal([](QWidget* w) {
        auto* dlg = qobject_cast<DlgProxyChoice*>(w);
        QVERIFY(dlg);
        dlg->proxy_list()->setCurrentRow(0);
        QVERIFY(tu::click(dlg, QStringLiteral("删除")));
        QVERIFY(tu::click(dlg, QStringLiteral("取消")));
    });
    QCOMPARE(dump(show_dlg_proxy_choice()), dump(Json::array({http_record("b", 2, true)})));
    QCOMPARE(dump(proxy_file::load(svc::ui_proxy_cfg_path())), dump(on_disk));
}

void TestProxyDialog::ok_writes_the_file() {
    QVERIFY(proxy_file::save(svc::ui_proxy_cfg_path(),
                             Json::array({http_record("a", 1, true), http_record("b", 2, true)})));
    int result = -1;
    tu::when_modal([&result](QWidget* w) {
        auto* dlg = qobject_cast<DlgProxyChoice*>(w);
        QVERIFY(dlg);
        // The file had two enabled: only the later one is ticked.
        QCOMPARE(ticks(dlg->proxy_list()), (QList<bool>{false, true}));
        add_through_dialog(
            dlg, {QStringLiteral("mtp"), QStringLiteral("m"), QStringLiteral("443"), {}, {}, QStringLiteral("sec")});
        connect(dlg, &QDialog::finished, dlg, [&result](int r) { result = r; });
        QVERIFY(tu::click(dlg, QStringLiteral("确定")));
    });
    const Json got = show_dlg_proxy_choice();
    QCOMPARE(result, DLG_OK);
    QCOMPARE(enabled_flags(got), (QList<bool>{false, false, true}));
    QCOMPARE(dump(proxy_file::load(svc::ui_proxy_cfg_path())), dump(got));
    QFile f(svc::ui_proxy_cfg_path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("port: '443'"));
    QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void TestProxyDialog::ok_on_empty_list_writes_empty_sequence() {
    tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("确定"))); });
    QCOMPARE(dump(show_dlg_proxy_choice()), QStringLiteral("[]"));
    QFile f(svc::ui_proxy_cfg_path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[]\n"));
}

void TestProxyDialog::unwritable_file_keeps_dialog_open() {
    // A folder stands where the file goes: writing fails, the user is told, and the dialog stays open.
    QVERIFY(QDir().mkpath(svc::ui_proxy_cfg_path()));
    bool open_after_ok = false;
    QString told;
    tu::when_modal([&](QWidget* w) {
        tu::when_modal_other(w, [&told](QWidget* box) {
            told = tu::message_text(box);
            tu::close_active_modal();
        });
        QVERIFY(tu::click(w, QStringLiteral("确定")));
        open_after_ok = w->isVisible() && QApplication::activeModalWidget() == w;
        QVERIFY(tu::click(w, QStringLiteral("取消")));
    });
    show_dlg_proxy_choice();
    QVERIFY(open_after_ok);
    QVERIFY2(told.contains(QStringLiteral("代理列表没有保存")), qPrintable(told));
}

void TestProxyDialog::unreadable_file_is_kept_before_it_is_written_over_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("shown");
    const QByteArray good = "- enabled: true\n  password: s3cret\n  port: 1080\n  server: 10.0.0.1\n"
                            "  tp: socks5\n  user_name: me\n";
    // A tab in the indentation is not YAML.
    QTest::newRow("tab in the indentation") << QByteArray(good).replace("\n  port", "\n\tport") << 0;
    QTest::newRow("not a list") << QByteArray("server: 10.0.0.1\npassword: s3cret\n") << 0;
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x00", 5) << 0;
    // Readable in part: what is not a record would be lost.
    QTest::newRow("an element that is no record") << (good + "- just text\n") << 1;
}

void TestProxyDialog::unreadable_file_is_kept_before_it_is_written_over() {
    QFETCH(QByteArray, content);
    QFETCH(int, shown);
    const QString file = svc::ui_proxy_cfg_path();
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    int rows = -1;
    QString told;
    tu::when_modal([&](QWidget* w) {
        rows = qobject_cast<DlgProxyChoice*>(w)->proxy_list()->count();
        tu::when_modal_other(w, [&told](QWidget* box) {
            told = tu::message_text(box);
            tu::close_active_modal();
        });
        QVERIFY(tu::click(w, QStringLiteral("确定")));
    });
    show_dlg_proxy_choice();
    QCOMPARE(rows, shown);
    // The old file is kept beside the new one, byte for byte and for its owner only, and the user is told.
    const QStringList kept = QFileInfo(file).dir().entryList({QStringLiteral("ui-proxy.yml.bad-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString copy = QFileInfo(file).dir().filePath(kept.first());
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
    QCOMPARE(f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY2(told.contains(kept.first()), qPrintable(told));
    QCOMPARE(proxy_file::load(file).size(), std::size_t(shown));
    // A readable file is written over without a copy.
    tu::when_modal([](QWidget* w) { QVERIFY(tu::click(w, QStringLiteral("确定"))); });
    show_dlg_proxy_choice();
    QCOMPARE(QFileInfo(file).dir().entryList({QStringLiteral("ui-proxy.yml.bad-*")}, QDir::Files).size(), 1);
}

void TestProxyDialog::full_disk_keeps_the_file_and_says_why() {
    tu::FullDisk disk;
    const QString file = disk.file_path(QStringLiteral("ui-proxy.yml"));
    QVERIFY(proxy_file::save(file, Json::array({http_record("10.0.0.1", 8080, true)})));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    disk.fill();
    DlgProxyChoice dlg(nullptr, file);
    dlg.load_from_disk();
    QCOMPARE(dlg.proxy_list()->count(), 1);
    QString told;
    bool open_after_ok = false;
    tu::when_modal([&](QWidget* w) {
        dlg.proxy_list()->setCurrentRow(0);
        QVERIFY(tu::click(w, QStringLiteral("删除")));
        tu::when_modal_other(w, [&told](QWidget* box) {
            told = tu::message_text(box);
            tu::close_active_modal();
        });
        QVERIFY(tu::click(w, QStringLiteral("确定")));
        open_after_ok = w->isVisible();
        QVERIFY(tu::click(w, QStringLiteral("取消")));
    });
    dlg.exec();
    disk.release();
    QVERIFY(open_after_ok);
    QVERIFY2(told.contains(dlg.write_error()) && !dlg.write_error().isEmpty(), qPrintable(told));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

QTEST_MAIN(TestProxyDialog)
#include "test_proxy_dialog.moc"
