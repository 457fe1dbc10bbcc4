#include "widgets/dirty_watch.h"

#include "widgets/glb_vars.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

// One filter on the application tells every watch where the user did something: a key, a click, the wheel
// or the focus arriving (as it does when a dialog opened from a cell closes). It looks at the event type
// only, so it costs next to nothing per event.
class InputSignal final : public QObject {
    Q_OBJECT
public:
    InputSignal() : QObject(qApp) { qApp->installEventFilter(this); }
    Q_DISABLE_COPY_MOVE(InputSignal)

    static InputSignal* instance() {
        static QPointer<InputSignal> one;
        if (!one)
            one = new InputSignal();
        return one;
    }

Q_SIGNALS:
    void input(QWidget* where);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::FocusIn:
            if (watched->isWidgetType())
                Q_EMIT input(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

DirtyWatch::DirtyWatch(QWidget* owner, Reader read) : QObject(owner), owner_(owner), read_(std::move(read)) {
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(SETTLE_MS);
    connect(settle_, &QTimer::timeout, this, [this] { check(); });
    connect(InputSignal::instance(), &InputSignal::input, this, &DirtyWatch::on_input);
}

void DirtyWatch::on_input(QWidget* where) {
    // Only the owner's own widgets edit what it shows; a dialog a cell opened hands the focus back when it
    // closes, which counts as input here.
    if (owner_ && owner_->isVisible() && (where == owner_ || owner_->isAncestorOf(where)))
        settle_->start(settle_ms());
}

int DirtyWatch::settle_ms() const {
    return static_cast<int>(std::clamp<qint64>(4 * last_check_ms_, SETTLE_MS, SETTLE_MAX_MS));
}

bool DirtyWatch::check() {
    settle_->stop();
    QElapsedTimer took;
    took.start();
    std::optional<Json> now;
    {
        ClockPin pin(clock_);
        now = read_();
    }
    last_check_ms_ = took.elapsed();
    set_dirty(now != baseline_);
    return dirty_;
}

void DirtyWatch::mark_clean() {
    settle_->stop();
    clock_ = now_secs();
    {
        ClockPin pin(clock_);
        baseline_ = read_();
    }
    has_baseline_ = true;
    set_dirty(false);
}

void DirtyWatch::mark_clean(const Json& doc, std::int64_t clock) {
    settle_->stop();
    clock_ = clock;
    baseline_ = doc;
    has_baseline_ = true;
    set_dirty(false);
}

void DirtyWatch::set_dirty(bool dirty) {
    if (dirty == dirty_)
        return;
    dirty_ = dirty;
    Q_EMIT dirty_changed(dirty_);
}

#include "dirty_watch.moc"
