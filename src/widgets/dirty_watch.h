#pragma once
// Whether an editor shows something other than what was last loaded or saved.
//
// The comparison is between documents, not keystrokes: the document a save would send now against the one
// it would have sent right after the last load or save, so an edit undone is no edit. Both are read with the
// clock pinned to the moment of that load or save, so values a save derives from the clock (an end "now plus
// a day", a default date) compare equal however much time has passed.
//
// Reading a document of hundreds of plans is not free, so it is not read on every keystroke: user input in
// the editor (re)starts a short timer, and the document is read once input pauses.
// Loading, saving and the changes the editor makes itself call check() or mark_clean() directly.

#include "link/json_util.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>

class QTimer;
class QWidget;

class DirtyWatch final : public QObject {
    Q_OBJECT
public:
    // The document a save would send now; nothing while there is nothing to save.
    using Reader = std::function<std::optional<Json>()>;
    // How long input must pause before the document is read: at least SETTLE_MS, and four times what the
    // last check took (up to SETTLE_MAX_MS), so that checks of a large document take a small share of the
    // time while the user types.
    static constexpr int SETTLE_MS = 250;
    static constexpr int SETTLE_MAX_MS = 2000;
    int settle_ms() const;

    DirtyWatch(QWidget* owner, Reader read);
    Q_DISABLE_COPY_MOVE(DirtyWatch)

    // The state found by the last check.
    bool dirty() const { return dirty_; }
    // Whether a saved state was taken yet.
    bool has_baseline() const { return has_baseline_; }
    // Reads the document now and compares it; emits dirty_changed when the answer changed.
    bool check();
    // What is shown now is what the service holds (after a load).
    void mark_clean();
    // `doc`, read at `clock`, is what the service holds now (after a save sent it).
    void mark_clean(const Json& doc, std::int64_t clock);

    // How the owner saves its edits: true when they reached the service (a refusal or failure has been
    // shown to the user). The exit prompt's "保存全部" runs it.
    void set_saver(std::function<bool()> save) { save_ = std::move(save); }
    bool save() { return save_ ? save_() : false; }

Q_SIGNALS:
    void dirty_changed(bool dirty);

private:
    void on_input(QWidget* where);
    void set_dirty(bool dirty);

    QPointer<QWidget> owner_;
    Reader read_;
    std::function<bool()> save_;
    std::optional<Json> baseline_;
    std::int64_t clock_ = 0;
    bool dirty_ = false;
    bool has_baseline_ = false;
    qint64 last_check_ms_ = 0;
    QTimer* settle_ = nullptr;
};
