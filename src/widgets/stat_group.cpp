#include "widgets/stat_group.h"

#include "widgets/plain_text.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>

QString stat_value_text(const Json& stats, const char* key) {
    const Json* v = js::member(stats, key);
    return v && !v->is_null() ? js::value_text(*v) : QStringLiteral("0");
}

QString megabytes_text(const Json& stats, const char* key) {
    double size = js::get_double(stats, key, 0.0);
    // The size may come as decimal text ("12.5"): the same size.
    if (const Json* v = js::member(stats, key); v && v->is_string()) {
        static const QRegularExpression decimal(QStringLiteral("^\\s*[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*$"));
        const QString text = js::to_text(*v);
        size = decimal.match(text).hasMatch() ? text.trimmed().toDouble() : 0.0;
    }
    return QString::number(size, 'f', 2) + QStringLiteral(" m");
}

namespace {
// A label as wide as the ink of its text. The CJK font draws some glyphs (digits among them) a pixel or two
// beyond their advance, and a plain label, sized by the advance, cuts them off where its group box is at
// its narrowest.
class InkLabel : public QLabel {
public:
    InkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    QSize sizeHint() const override { return widened(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return widened(QLabel::minimumSizeHint()); }

private:
    QSize widened(QSize s) const {
        const QFontMetrics fm(font());
        const int ink = std::max(fm.tightBoundingRect(text()).right(), fm.boundingRect(text()).right()) + 1;
        const QMargins m = contentsMargins();
        s.setWidth(std::max(s.width(), ink + 2 * margin() + m.left() + m.right()));
        return s;
    }
};
// A value as wide as its text up to kValueChars digits. A longer text (an absurd counter such as 1e308
// written out in full, or a long text where a number belongs) is cut with "…" and shown whole in the
// tooltip, so that no value can widen the window.
class ValueLabel final : public InkLabel {
public:
    static constexpr int kValueChars = 20;
    ValueLabel(const QString& text, QWidget* parent) : InkLabel(QString(), parent) {
        setTextFormat(Qt::PlainText);
        set_value(text);
    }
    void set_value(const QString& text) {
        const QFontMetrics fm(font());
        const int most = fm.horizontalAdvance(QLatin1Char('0')) * kValueChars;
        if (fm.horizontalAdvance(text) <= most && !text.contains(QLatin1Char('\n'))) {
            setText(text);
            setToolTip(QString());
            return;
        }
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        setText(fm.elidedText(line, Qt::ElideRight, most));
        setToolTip(plain_tip(text));
    }
};

} // namespace

WStatGroup::WStatGroup(const QString& title, std::vector<StatField> fields, bool align_top_left, QWidget* parent)
    : QGroupBox(title, parent), fields_(std::move(fields)) {
    auto* grid = new QGridLayout(this);
    if (align_top_left)
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    int row = 0;
    for (const StatField& f : fields_) {
        grid->addWidget(new InkLabel(QCoreApplication::translate("stat_fields", f.label), this), row, 0);
        auto* value = new ValueLabel(QString::fromUtf8(f.start), this);
        if (f.red)
            value->setStyleSheet(QStringLiteral("color:red"));
        grid->addWidget(value, row, 1);
        values_[f.key] = value;
        ++row;
    }
}

void WStatGroup::show_stats(const Json& stats) {
    for (const StatField& f : fields_)
        static_cast<ValueLabel*>(values_[f.key])
            ->set_value(f.format ? f.format(stats, f.key) : stat_value_text(stats, f.key));
}

QLabel* WStatGroup::value_label(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second;
}
