#pragma once
// Helpers shared by the replace and button bot page tests: key-by-key document comparison, a watch
// that records and closes every modal box, and a loopback port nobody listens on.

#include "common/test_util.h"
#include "link/json_util.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTcpServer>
#include <QTimer>
#include <memory>
#include <vector>

namespace pt {

// The first difference between two documents, keys compared one by one and in order; empty when equal.
inline QString first_difference(const Json& got, const Json& want, const QString& path = QStringLiteral("$")) {
    auto text = [](const Json& j) { return QString::fromStdString(j.dump()); };
    const bool both_numbers = got.is_number() && want.is_number();
    if (got.type() != want.type() && !both_numbers)
        return path + QStringLiteral(": ") + text(got) + QStringLiteral(" != ") + text(want);
    if (want.is_object()) {
        auto g = got.begin();
        auto w = want.begin();
        for (; g != got.end() && w != want.end(); ++g, ++w) {
            if (g.key() != w.key())
                return path + QStringLiteral(": key ") + QString::fromStdString(g.key()) + QStringLiteral(" where ") +
                       QString::fromStdString(w.key()) + QStringLiteral(" belongs");
            const QString d =
                first_difference(g.value(), w.value(), path + QLatin1Char('.') + QString::fromStdString(w.key()));
            if (!d.isEmpty())
                return d;
        }
        if (g != got.end() || w != want.end())
            return path + QStringLiteral(": different number of keys");
        return {};
    }
    if (want.is_array()) {
        if (got.size() != want.size())
            return path + QStringLiteral(": %1 elements instead of %2").arg(got.size()).arg(want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const QString d = first_difference(got[i], want[i], path + QStringLiteral("[%1]").arg(i));
            if (!d.isEmpty())
                return d;
        }
        return {};
    }
    if (got.dump() != want.dump())
        return path + QStringLiteral(": ") + text(got) + QStringLiteral(" != ") + text(want);
    return {};
}

// Records every modal widget that shows up while it lives, and closes it.
class ModalWatch {
public:
    struct Seen {
        QString title, text;
        QStringList cells; // table dialogs: every cell's text, row by row
    };
    ModalWatch() : timer_(std::make_unique<QTimer>()) {
        timer_->setInterval(10);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible())
                return;
            Seen s{w->windowTitle(), tu::message_text(w), {}};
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
            tu::close_active_modal();
        });
        timer_->start();
    }
    std::vector<Seen> seen;

private:
    std::unique_ptr<QTimer> timer_;
};

// A loopback port that was free a moment ago: requests to it fail at once.
inline int closed_port() {
    QTcpServer srv;
    srv.listen(QHostAddress::LocalHost, 0);
    return srv.serverPort();
}

} // namespace pt
