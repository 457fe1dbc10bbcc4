// The whole interface in English: the main window with every page and every tab, and the dialogs, with
// the English catalogue installed. Any interface text still holding a Chinese character fails; data (list
// and table cells, log lines, edit contents) is left alone.

#include "account/dlg_authcode.h"
#include "account/dlg_password.h"
#include "account/dlg_phone.h"
#include "buttonbot/dlg_button.h"
#include "clone/dlg_lost.h"
#include "clone/dlg_manual_discuss.h"
#include "clone/wcc_filter.h"
#include "clone/wcc_to_chats.h"
#include "common/test_util.h"
#include "crawler/dlg_cr_clear_his.h"
#include "link/http_req.h"
#include "link/ws_wrapper.h"
#include "notify/dlg_notify_settings.h"
#include "proxy/dlg_proxy.h"
#include "proxy/proxy_choice.h"
#include "replace/dlg_rt_clear_his.h"
#include "shell/main_window.h"
#include "shell/ui_language.h"
#include "stats/stats_history.h"
#include "stats/stats_store.h"
#include "widgets/batch_test.h"
#include "widgets/dlg_replace.h"
#include "widgets/dlg_warn.h"
#include "widgets/filters.h"
#include "widgets/link_dialogs.h"
#include "widgets/markdown_log.h"
#include "widgets/send_progress.h"
#include "widgets/slow_chats.h"
#include "widgets/table_dialogs.h"
#include "widgets/two_list_picker.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <functional>
#include <memory>

namespace {

// Chinese characters proper (CJK ideographs); full-width punctuation such as 【】 may be quoted in English.
bool has_chinese(const QString& text) {
    static const QRegularExpression han(QStringLiteral("[\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{F900}-\\x{FAFF}]"));
    return han.match(text).hasMatch();
}

// Collects every interface text of `root` and what is visible below it that still holds Chinese, each
// with where it was found.
class Sweep {
public:
    QStringList found;

    void check(const QString& where, const QString& text) {
        if (has_chinese(text))
            found << where + QStringLiteral(": ") + text;
    }

    void widget(QWidget* root) {
        check(name_of(root) + QStringLiteral(" title"), root->windowTitle());
        visit(root, root);
        // Hidden parts too: a field that shows only in another mode speaks English as well.
        const auto children = root->findChildren<QWidget*>();
        for (QWidget* w : children)
            visit(w, root);
    }

private:
    static QString name_of(const QWidget* w) {
        const QString name = w->objectName();
        return QString::fromLatin1(w->metaObject()->className()) +
               (name.isEmpty() ? QString() : QLatin1Char('#') + name);
    }

    void actions(QWidget* w, const QString& where) {
        const auto list = w->actions();
        for (QAction* a : list) {
            check(where + QStringLiteral(" action"), a->text());
            check(where + QStringLiteral(" action tip"), a->toolTip());
        }
    }

    void visit(QWidget* w, QWidget* root) {
        const QString where = name_of(root) + QStringLiteral(" > ") + name_of(w);
        check(where + QStringLiteral(" tip"), w->toolTip());
        check(where + QStringLiteral(" accessible"), w->accessibleName());
        actions(w, where);
        if (auto* l = qobject_cast<QLabel*>(w))
            check(where, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            check(where, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            check(where, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            check(where + QStringLiteral(" placeholder"), e->placeholderText());
        if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            check(where + QStringLiteral(" placeholder"), e->placeholderText());
        if (auto* e = qobject_cast<QTextEdit*>(w))
            check(where + QStringLiteral(" placeholder"), e->placeholderText());
        // The language choice names each language in its own language.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->objectName() != QLatin1String("cb_ui_language")) {
            for (int i = 0; i < c->count(); ++i)
                check(where + QStringLiteral(" item"), c->itemText(i));
        }
        if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                check(where + QStringLiteral(" tab"), t->tabText(i));
                check(where + QStringLiteral(" tab tip"), t->tabToolTip(i));
            }
        }
        if (auto* t = qobject_cast<QTreeWidget*>(w)) {
            for (int i = 0; i < t->headerItem()->columnCount(); ++i)
                check(where + QStringLiteral(" header"), t->headerItem()->text(i));
            // The navigation tree's nodes are captions, not data.
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                check(where + QStringLiteral(" node"), (*it)->text(0));
        }
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int i = 0; i < t->columnCount(); ++i) {
                if (QTableWidgetItem* h = t->horizontalHeaderItem(i)) {
                    check(where + QStringLiteral(" header"), h->text());
                    check(where + QStringLiteral(" header tip"), h->toolTip());
                }
            }
        }
        if (auto* v = qobject_cast<QChartView*>(w)) {
            QChart* chart = v->chart();
            check(where + QStringLiteral(" chart"), chart->title());
            const auto series = chart->series();
            for (QAbstractSeries* s : series)
                check(where + QStringLiteral(" series"), s->name());
            const auto axes = chart->axes();
            for (QAbstractAxis* a : axes)
                check(where + QStringLiteral(" axis"), a->titleText());
        }
    }
};

// Every tab of every tab widget below `root` in turn, with the sweep run on each.
void sweep_all_tabs(QWidget* root, Sweep& sweep) {
    sweep.widget(root);
    const auto tabs = root->findChildren<QTabWidget*>();
    for (QTabWidget* t : tabs) {
        if (!t->isVisibleTo(root))
            continue;
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            sweep.widget(root);
        }
        t->setCurrentIndex(was);
    }
}

using Factory = std::function<QDialog*(QWidget*)>;

} // namespace

Q_DECLARE_METATYPE(Factory)

class TestEnglishUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void detector_sees_chinese();
    void main_window_and_pages();
    void dialogs_data();
    void dialogs();
    void cleanupTestCase();

private:
    std::unique_ptr<QTemporaryDir> work_;
    QString old_dir_;
    std::unique_ptr<stats::StatsStore> history_; // outlives the window's charts
    std::unique_ptr<MainWindow> window_;
};

void TestEnglishUi::initTestCase() {
    QVERIFY(ui_lang::install_translators(*QCoreApplication::instance(), false));
    work_ = std::make_unique<QTemporaryDir>();
    old_dir_ = QDir::currentPath();
    QDir::setCurrent(work_->path());
    svc::set_host_port(tu::closed_port());
    auto* worker = new WSWrapper();
    worker->set_url(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(tu::closed_port())));
    history_ = std::make_unique<stats::StatsStore>(work_->filePath(QStringLiteral("stats.sqlite3")));
    window_ = std::make_unique<MainWindow>(worker);
    // The charts on the status pages and the account page, as at start-up.
    stats::attach_stats_history(*window_, *history_);
    window_->resize(1600, 1000);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestEnglishUi::cleanupTestCase() {
    window_.reset();
    history_.reset();
    QDir::setCurrent(old_dir_);
}

// The sweep would miss nothing if the detector missed nothing: a Chinese caption is caught, an English
// one with emoji is not.
void TestEnglishUi::detector_sees_chinese() {
    QWidget w;
    auto* ok = new QLabel(QStringLiteral("💾 Save settings"), &w);
    ok->setToolTip(QStringLiteral("Saves ✅"));
    w.show();
    Sweep clean;
    clean.widget(&w);
    QVERIFY2(clean.found.isEmpty(), qPrintable(clean.found.join(QLatin1Char('\n'))));
    auto* bad = new QGroupBox(QStringLiteral("运行统计"), &w);
    bad->show();
    Sweep dirty;
    dirty.widget(&w);
    QCOMPARE(dirty.found.size(), 1);
}

void TestEnglishUi::main_window_and_pages() {
    Sweep sweep;
    sweep.widget(window_.get());
    QStackedWidget* stack = window_->stack();
    QVERIFY(stack->count() >= 5);
    for (int i = 0; i < stack->count(); ++i) {
        stack->setCurrentIndex(i);
        sweep_all_tabs(window_.get(), sweep);
    }
    QVERIFY2(sweep.found.isEmpty(), qPrintable(sweep.found.join(QLatin1Char('\n'))));
}

void TestEnglishUi::dialogs_data() {
    QTest::addColumn<Factory>("make");
    auto row = [](const char* name, Factory f) { QTest::newRow(name) << f; };
    row("settings", [](QWidget* p) { return new DlgNotifySettings(PanelSettings(), true, p); });
    row("proxy list", [](QWidget* p) { return new DlgProxyChoice(p); });
    row("proxy", [](QWidget* p) { return new DlgProxy(p); });
    row("phone", [](QWidget* p) { return new DlgPhone(p); });
    row("login code", [](QWidget* p) { return new DlgAuthCode(p); });
    row("password", [](QWidget* p) { return new DlgPassword(p); });
    row("join chat", [](QWidget* p) { return new DlgJoinChat(p); });
    row("join by message link", [](QWidget* p) { return new DlgJoinChatMsgUrl(p); });
    row("chat choice", [](QWidget* p) { return new DlgChatChoice(p); });
    row("chat choice full", [](QWidget* p) { return new DlgChatChoiceFull(p); });
    row("bot chat choice", [](QWidget* p) { return new DlgBBChatChoice(p); });
    row("markdown choice", [](QWidget* p) { return new DlgMarkdownChoice(p); });
    row("replace rule", [](QWidget* p) { return new DlgReplace(p); });
    row("batch test", [](QWidget* p) { return new DlgReplaceBatchTest(QStringLiteral("text"), Json::array(), p); });
    row("exclude keywords", [](QWidget* p) { return new DlgExcludeKeywords(p); });
    row("include keywords", [](QWidget* p) { return new DlgIncludeKeywords(p); });
    row("history window", [](QWidget* p) { return new DlgHisStartEnd(p); });
    row("crawler send rates", [](QWidget* p) { return new DlgSlowChat(p); });
    row("clone send rates", [](QWidget* p) { return new DlgCCSlowChat(p); });
    row("crawler progress", [](QWidget* p) { return new DlgCRSendProgress(p); });
    row("clone progress", [](QWidget* p) { return new DlgCCSendProgress(p); });
    row("restore", [](QWidget* p) { return new DlgRestoreCfg(p); });
    row("chat warning", [](QWidget* p) { return new DlgChatWarn(p); });
    row("chat thread warning", [](QWidget* p) { return new DlgChatThreadWarn(p); });
    row("crawler clear history", [](QWidget* p) { return new DlgCRClearHis(p); });
    row("replace clear history", [](QWidget* p) { return new DlgRtClearHis(p); });
    row("sender filter", [](QWidget* p) { return new DlgUserSet(p); });
    row("topic", [](QWidget* p) { return new DlgTopicSet(p); });
    row("discussion step", [](QWidget* p) { return new DlgManualDiscussStep(p); });
    row("discussion", [](QWidget* p) { return new DlgManualDiscuss(QStringLiteral("https://t.me/c/1/2"), p); });
    row("lost ids", [](QWidget* p) { return new DlgLost(p); });
    row("lost syncs", [](QWidget* p) { return new DlgLastLost(p); });
    row("button", [](QWidget* p) { return new DlgButton(p); });
    row("warning", [](QWidget* p) { return new DlgWarn(QStringLiteral("text"), p); });
}

void TestEnglishUi::dialogs() {
    QFETCH(Factory, make);
    // Boxes the dialog opens on its own (a request that finds no service) are read, closed and swept too.
    auto watch = std::make_unique<tu::ModalWatch>();
    std::unique_ptr<QDialog> dlg(make(window_.get()));
    dlg->show();
    QVERIFY(dlg->isVisible());
    Sweep sweep;
    sweep_all_tabs(dlg.get(), sweep);
    dlg.reset();
    QTest::qWait(50);
    for (const tu::ModalWatch::Seen& box : watch->seen) {
        sweep.check(QStringLiteral("box title"), box.title);
        sweep.check(QStringLiteral("box"), box.text);
    }
    watch.reset();
    QVERIFY2(sweep.found.isEmpty(), qPrintable(sweep.found.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestEnglishUi)
#include "test_english_ui.moc"
