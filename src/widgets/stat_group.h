#pragma once
// A group box of statistics, caption and value per row, filled from a pushed `Stats` object. Every
// status tab is made of these; a page differs only in its field tables.

#include "link/json_util.h"

#include <QGroupBox>
#include <QString>
#include <map>
#include <string>
#include <vector>

class QLabel;

// The text of a counter: the value's text, "0" when absent or null.
QString stat_value_text(const Json& stats, const char* key);
// "{size:.2f} m": a size in megabytes with two decimals, given as a number or as decimal text; 0 when absent
// or anything else.
QString megabytes_text(const Json& stats, const char* key);

struct StatField {
    const char* key;   // field of `Stats`
    const char* label; // caption on the left
    bool red = false;  // value shown in red
    // Text of the value before the first report.
    const char* start = "";
    // Text of the value from a report; stat_value_text when not given.
    QString (*format)(const Json& stats, const char* key) = nullptr;
};

class WStatGroup final : public QGroupBox {
    Q_OBJECT
public:
    WStatGroup(const QString& title, std::vector<StatField> fields, bool align_top_left, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(WStatGroup)

    // Sets every value from a report.
    void show_stats(const Json& stats);
    QLabel* value_label(const std::string& key) const;
    const std::vector<StatField>& fields() const { return fields_; }

private:
    std::vector<StatField> fields_;
    std::map<std::string, QLabel*> values_;
};
