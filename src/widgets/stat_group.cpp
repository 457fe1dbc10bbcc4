#include "widgets/stat_group.h"

#include <QGridLayout>
#include <QLabel>

WStatGroup::WStatGroup(const QString& title, std::vector<StatField> fields, bool align_top_left, QWidget* parent)
    : QGroupBox(title, parent), fields_(std::move(fields)) {
    auto* grid = new QGridLayout(this);
    if (align_top_left)
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    int row = 0;
    for (const StatField& f : fields_) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
        auto* value = new QLabel(this);
        value->setTextFormat(Qt::PlainText);
        if (f.red)
            value->setStyleSheet(QStringLiteral("color:red"));
        grid->addWidget(value, row, 1);
        values_[f.key] = value;
        ++row;
    }
}

void WStatGroup::show_stats(const Json& stats) {
    for (const StatField& f : fields_) {
        const Json* v = js::member(stats, f.key);
        values_[f.key]->setText(v && !v->is_null() ? js::value_text(*v) : QStringLiteral("0"));
    }
}

QLabel* WStatGroup::value_label(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second;
}
