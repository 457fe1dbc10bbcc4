// Random and mutated frames and messages through the framing, the router and every receiver, the
// account-bus handler first of all: nothing may crash, and a good message afterwards is still handled.

#include "common/status_literals.h"
#include "common/test_util.h"
#include "link/ws_wrapper.h"
#include "shell_fixture.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <random>

using shell_test::label;
using shell_test::make_window;
using Step = MainWindow::LoginStep;
using shell_test::WorkDir;

namespace {

const char* const LOGIN_NAMES[] = {
    "TdlibReqSpeed", "DiskFree", "CrawlerPhoneStar", "LoginSuccess", "Logout",      "NetStatus", "AccountRetryAfter",
    "Version",       "UiCfg",    "AskAuthCode",      "AskPhone",     "AskPassword", "LogX",      "LogXDetail",
    "MarkDown",      "MyChats",  "MyChatsFull"};
// Names of the other buses, so that the pages' receivers get their share of bad values.
const char* const OTHER_NAMES[] = {
    "Stats",   "LogX",    "LogXErr", "DoUiReloadCfg", "UploadProgress", "DownloadProgress",
    "MyChats", "BotName", "BbChats", "CrawlerState",  "BufLen",         "SendProgress"};
const char* const BUSES[] = {"td_login_ws_bus", "cr_td_ws_bus",      "replace_td_ws_bus",
                             "cc_td_ws_bus",    "button_bot_ws_bus", "other_bus"};

class Fuzz {
public:
    explicit Fuzz(std::uint32_t seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int one_in) { return pick(one_in) == 0; }

    std::string text() {
        switch (pick(8)) {
        case 0:
            return "";
        case 1:
            return "<b>bold</b> <img src=x onerror=alert(1)>";
        case 2:
            return "中文 ❗️ ⛳️ 🧑‍ \xF0\x9F\x92\x83\xF0\x9F\x8F\xBB";
        case 3:
            return std::string(chance(40) ? 1 << 20 : 4096, 'x'); // huge now and then
        case 4: {
            std::string s;
            const int n = pick(40);
            for (int i = 0; i < n; ++i)
                s.push_back(static_cast<char>(pick(95) + 32));
            return s;
        }
        default:
            return "line " + std::to_string(pick(100000));
        }
    }

    Json value(int depth = 0) {
        switch (pick(depth > 3 ? 6 : 9)) {
        case 0:
            return nullptr;
        case 1:
            return pick(2) == 1;
        case 2: {
            const std::int64_t edges[] = {0,
                                          -1,
                                          1,
                                          4,
                                          3,
                                          2147483647LL,
                                          -2147483648LL,
                                          9223372036854775807LL,
                                          (-9223372036854775807LL - 1),
                                          1709622249,
                                          253402300800LL};
            return edges[pick(static_cast<int>(std::size(edges)))];
        }
        case 3: {
            const double edges[] = {0.0, -0.0, 3.99, 4.0, 931.9, 1e308, -1e308, 5e-324, 1e18, -1.5};
            return edges[pick(static_cast<int>(std::size(edges)))];
        }
        case 4:
            return std::uint64_t(18446744073709551615ULL);
        case 5:
            return text();
        case 6: {
            Json a = Json::array();
            const int n = pick(5);
            for (int i = 0; i < n; ++i)
                a.push_back(value(depth + 1));
            return a;
        }
        case 7: {
            Json o = Json::object();
            const char* keys[] = {"free_g", "total_g", "current_version", "new_version", "x", ""};
            const int n = pick(4);
            for (int i = 0; i < n; ++i)
                o[keys[pick(6)]] = value(depth + 1);
            return o;
        }
        default:
            return nested(pick(3) == 0 ? 3000 : 50);
        }
    }

    static Json nested(int depth) {
        Json v = Json::array();
        for (int i = 0; i < depth; ++i)
            v = Json::array({std::move(v)});
        return v;
    }

    Json inner() {
        Json in = Json::object();
        const int n = 1 + pick(3);
        for (int i = 0; i < n; ++i) {
            const char* name = chance(3) ? OTHER_NAMES[pick(static_cast<int>(std::size(OTHER_NAMES)))]
                                         : LOGIN_NAMES[pick(static_cast<int>(std::size(LOGIN_NAMES)))];
            in[name] = value();
        }
        return in;
    }

    std::string message() {
        Json msg = Json::object();
        const int buses = 1 + (chance(4) ? 1 : 0);
        for (int i = 0; i < buses; ++i)
            msg[BUSES[pick(static_cast<int>(std::size(BUSES)))]] = chance(10) ? value() : inner();
        return msg.dump();
    }

    std::string mutate(std::string s) {
        const int edits = 1 + pick(4);
        for (int i = 0; i < edits && !s.empty(); ++i) {
            const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(s.size())));
            switch (pick(4)) {
            case 0:
                s[at] = static_cast<char>(pick(256)); // may break UTF-8
                break;
            case 1:
                s.erase(at, 1 + static_cast<std::size_t>(pick(8)));
                break;
            case 2:
                s.insert(at, 1, "{}[]\",:\\\x00\xff"[pick(11)]);
                break;
            default:
                s.resize(at);
                break;
            }
        }
        return s;
    }

    std::string junk() {
        std::string s;
        const int n = pick(300);
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>(pick(256)));
        return s;
    }

    // One frame as the worker would receive it.
    QString frame() {
        switch (pick(6)) {
        case 0:
            return QString::fromUtf8(junk());
        case 1:
            return QString::fromUtf8(mutate(Json::array({message(), message()}).dump()));
        case 2: {
            // Lone surrogates and other raw UTF-16 code units.
            QString q;
            const int n = pick(60);
            for (int i = 0; i < n; ++i)
                q.append(QChar(static_cast<char16_t>(pick(65536))));
            return q;
        }
        default: {
            Json a = Json::array();
            const int n = pick(4);
            for (int i = 0; i < n; ++i) {
                if (chance(8))
                    a.push_back(value()); // not a text: skipped
                else
                    a.push_back(chance(3) ? mutate(message()) : message());
            }
            // Mutated texts may hold broken UTF-8; a text frame carries replacement characters instead.
            return QString::fromStdString(a.dump(-1, ' ', false, Json::error_handler_t::replace));
        }
        }
    }

private:
    std::mt19937 rng_;
};

bool one_of(const QString& text, const QStringList& allowed) {
    return allowed.contains(text);
}

} // namespace

class TestPushRobustness final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void random_frames_and_messages();
    void deep_nesting_and_huge_texts();

private:
    std::unique_ptr<WorkDir> work_;
};

void TestPushRobustness::initTestCase() {
    work_ = std::make_unique<WorkDir>();
    svc::set_host_port(tu::closed_port());
}

void TestPushRobustness::random_frames_and_messages() {
    auto w = make_window();
    int prompts = 0;
    for (Step step : {Step::AuthCode, Step::Phone, Step::Password}) {
        w->set_prompt(step, [&prompts]() -> std::optional<QString> {
            ++prompts;
            return std::nullopt;
        });
    }
    // A page that opens a box of its own for some message must not stall the run.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (QApplication::activeModalWidget())
            tu::close_active_modal();
    });
    closer.start(20);

    Fuzz fz(20240305);
    const QStringList logins{lit::NO_LOGIN, lit::UNKNOWN_LOGIN, lit::HAS_LOGIN + QLatin1Char(' ')};
    const QStringList nets{lit::NET_ONLINE, lit::NET_OFFLINE, lit::NET_UNKNOWN};
    for (int i = 0; i < 10000; ++i) {
        if (fz.chance(2)) {
            // A whole frame through the framing, each message in turn.
            const QStringList msgs = split_frame(fz.frame());
            for (const QString& m : msgs)
                w->on_receive_log(m);
        } else {
            const std::string m = fz.chance(3) ? fz.mutate(fz.message()) : fz.message();
            w->on_receive_log(QString::fromUtf8(m));
        }
        if (i % 500 == 0) {
            QCoreApplication::processEvents();
            QVERIFY2(one_of(label(*w, "lbl_login_status")->text(), logins),
                     qPrintable(label(*w, "lbl_login_status")->text()));
            QVERIFY2(one_of(label(*w, "net_status")->text(), nets), qPrintable(label(*w, "net_status")->text()));
            QVERIFY(label(*w, "lbl_req_speed")->text().startsWith(QStringLiteral("⛳️ 请求速度: ")));
            QVERIFY(w->windowTitle().startsWith(QStringLiteral("TovrikTG助手")));
        }
    }
    // The prompts run once the handlers have returned.
    QTRY_VERIFY(!w->prompt_open(Step::AuthCode) && !w->prompt_open(Step::Phone) && !w->prompt_open(Step::Password));
    QVERIFY(prompts > 0);

    // A good message after all that is handled as usual, through the framing too.
    w->on_receive_log(QStringLiteral(R"({"td_login_ws_bus": {"NetStatus": true}})"));
    QCOMPARE(label(*w, "net_status")->text(), lit::NET_ONLINE);
    const QStringList msgs = split_frame(QStringLiteral(
        R"(["{\"td_login_ws_bus\": {\"TdlibReqSpeed\": 77}}", "{\"td_login_ws_bus\": {\"LoginSuccess\": \"+1***\"}}"])"));
    QCOMPARE(msgs.size(), 2);
    for (const QString& m : msgs)
        w->on_receive_log(m);
    QCOMPARE(label(*w, "lbl_req_speed")->text(), QStringLiteral("⛳️ 请求速度: 77 次/分钟 "));
    QCOMPARE(label(*w, "lbl_login_status")->text(), lit::HAS_LOGIN + QLatin1Char(' '));
}

void TestPushRobustness::deep_nesting_and_huge_texts() {
    auto w = make_window();
    for (Step step : {Step::AuthCode, Step::Phone, Step::Password})
        w->set_prompt(step, []() -> std::optional<QString> { return std::nullopt; });
    // Deep brackets as the message itself and as a value of every account-bus name.
    w->on_receive_log(QString(20000, QLatin1Char('[')));
    w->on_receive_log(QString::fromStdString(Fuzz::nested(3000).dump()));
    for (const char* name : LOGIN_NAMES) {
        Json msg = Json::object();
        msg["td_login_ws_bus"][name] = Fuzz::nested(3000);
        w->on_receive_log(QString::fromStdString(msg.dump()));
        msg["td_login_ws_bus"][name] = std::string(2 << 20, 'z');
        w->on_receive_log(QString::fromStdString(msg.dump()));
    }
    w->on_receive_log(QStringLiteral(R"({"td_login_ws_bus": {"NetStatus": false}})"));
    QCOMPARE(label(*w, "net_status")->text(), lit::NET_OFFLINE);
}

QTEST_MAIN(TestPushRobustness)
#include "test_push_robustness.moc"
