#include "common/test_util.h"

#include "widgets/tool_row.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QTcpServer>
#include <QToolBar>
#include <memory>

namespace tu {

namespace {
// `not_this` is watched: once it is gone, a new dialog made at the same address (a prompt on the stack of the
// same caller, say) is not taken for it.
void poll(std::shared_ptr<QDeadlineTimer> deadline, QPointer<QWidget> not_this, std::function<void(QWidget*)> act) {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w != not_this && w->isVisible()) {
        act(w);
        return;
    }
    if (deadline->hasExpired()) {
        qWarning("when_modal: no modal widget appeared");
        return;
    }
    QTimer::singleShot(10, [deadline, not_this, act] { poll(deadline, not_this, act); });
}
} // namespace

void when_modal(std::function<void(QWidget*)> act, int timeout_ms) {
    auto deadline = std::make_shared<QDeadlineTimer>(timeout_ms);
    QTimer::singleShot(0, [deadline, act] { poll(deadline, nullptr, act); });
}

void when_modal_other(QWidget* not_this, std::function<void(QWidget*)> act, int timeout_ms) {
    auto deadline = std::make_shared<QDeadlineTimer>(timeout_ms);
    QTimer::singleShot(0, [deadline, watched = QPointer<QWidget>(not_this), act] { poll(deadline, watched, act); });
}

QAbstractButton* find_button(QWidget* w, const QString& text) {
    if (!w)
        return nullptr;
    const auto buttons = w->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

bool click(QWidget* w, const QString& text) {
    QAbstractButton* b = find_button(w, text);
    if (!b)
        return false;
    b->click();
    return true;
}

QString message_text(QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w))
        return box->text();
    return {};
}

void close_active_modal() {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
        box->accept();
        return;
    }
    if (auto* dlg = qobject_cast<QDialog*>(w))
        dlg->reject();
    else if (w)
        w->close();
}

bool trigger_tool(QWidget* w, const QString& text) {
    QList<QWidget*> bars;
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        bars << bar;
    for (ToolRow* row : w->findChildren<ToolRow*>())
        bars << row;
    for (QWidget* bar : bars) {
        const auto actions = bar->actions();
        for (QAction* a : actions)
            if (a->text() == text) {
                a->trigger();
                return true;
            }
    }
    return false;
}

QStringList item_texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

ModalWatch::ModalWatch() : timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(10);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        Seen s{w->windowTitle(), message_text(w), {}};
        if (auto* t = w->findChild<QTableWidget*>()) {
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c) {
                    if (auto* l = qobject_cast<QLabel*>(t->cellWidget(r, c)))
                        s.cells << l->text();
                    else if (t->item(r, c))
                        s.cells << t->item(r, c)->text();
                }
        }
        seen.push_back(s);
        close_active_modal();
    });
    timer_->start();
}

ModalWatch::~ModalWatch() = default;

int closed_port() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    const int port = s.serverPort();
    s.close();
    return port;
}

} // namespace tu
