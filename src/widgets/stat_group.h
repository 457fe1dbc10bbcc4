#pragma once
// A group box of statistics, label and value per row, filled from a pushed `Stats` object. The replace
// and button bot status pages differ only in their field tables.

#include "link/json_util.h"

#include <QGroupBox>
#include <map>
#include <string>
#include <vector>

class QLabel;

struct StatField {
    const char* key;   // field of `Stats`
    const char* label; // caption on the left
    bool red = false;  // value shown in red
};

class WStatGroup final : public QGroupBox {
    Q_OBJECT
public:
    WStatGroup(const QString& title, std::vector<StatField> fields, bool align_top_left, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WStatGroup)

    // Each value as its decimal text; an absent field shows "0". Values stay empty until the first report.
    void show_stats(const Json& stats);
    QLabel* value_label(const std::string& key) const;

private:
    std::vector<StatField> fields_;
    std::map<std::string, QLabel*> values_;
};
