#include "widgets/filters.h"

#include "widgets/caption_icon.h"
#include "widgets/dlg_warn.h"
#include "widgets/glb_vars.h"
#include "widgets/msgbox.h"
#include "widgets/plan_kit.h"
#include "widgets/ui_consts.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr std::int64_t TEN_YEARS_SECS = 315360000;
} // namespace

// ---- keywords ----

Json keywords_from_text(const QString& text) {
    Json out = Json::array();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (!line.isEmpty())
            out.push_back(js::ss(line));
    return out;
}

QString keywords_to_text(const Json& keywords) {
    QStringList lines;
    if (keywords.is_array())
        for (const auto& k : keywords)
            if (k.is_string())
                lines << js::qs(k.get<std::string>());
    return lines.join(QLatin1Char('\n'));
}

namespace {

QStringList box_lines(const QTextDocument* doc) {
    QStringList lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// For each line of `now`, the line of `before` it is left unchanged from, or -1 for a line typed or edited: a
// longest common subsequence of the two, found after the lines both start and end with.
std::vector<int> unchanged_lines(const QStringList& before, const QStringList& now) {
    const int n = static_cast<int>(before.size());
    const int m = static_cast<int>(now.size());
    std::vector<int> match(static_cast<std::size_t>(m), -1);
    int head = 0;
    for (; head < n && head < m && before[head] == now[head]; ++head)
        match[static_cast<std::size_t>(head)] = head;
    int tail = 0;
    for (; tail < n - head && tail < m - head && before[n - 1 - tail] == now[m - 1 - tail]; ++tail)
        match[static_cast<std::size_t>(m - 1 - tail)] = n - 1 - tail;
    const int rows = n - head - tail;
    const int cols = m - head - tail;
    if (rows == 0 || cols == 0)
        return match;
    // longest[i][j]: the length of the longest common subsequence of the middle lines from i and from j on.
    std::vector<int> longest(static_cast<std::size_t>((rows + 1) * (cols + 1)), 0);
    const auto at = [&longest, cols](int i, int j) -> int& {
        return longest[static_cast<std::size_t>(i * (cols + 1) + j)];
    };
    for (int i = rows - 1; i >= 0; --i)
        for (int j = cols - 1; j >= 0; --j)
            at(i, j) = before[head + i] == now[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    for (int i = 0, j = 0; i < rows && j < cols;) {
        if (before[head + i] == now[head + j]) {
            match[static_cast<std::size_t>(head + j)] = head + i;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

} // namespace

Json keywords_from_lines(const QStringList& lines, const std::vector<std::string>& keywords,
                         const std::vector<QStringList>& shown) {
    QStringList before;
    std::vector<std::size_t> owner; // the keyword of each line of `before`
    std::vector<int> first_line;    // the first line of each keyword in `before`
    for (std::size_t k = 0; k < shown.size() && k < keywords.size(); ++k) {
        first_line.push_back(static_cast<int>(before.size()));
        for (const QString& line : shown[k]) {
            before << line;
            owner.push_back(k);
        }
    }
    const std::vector<int> match = unchanged_lines(before, lines);
    std::vector<int> now_at(static_cast<std::size_t>(before.size()), -1);
    for (int j = 0; j < static_cast<int>(lines.size()); ++j)
        if (match[static_cast<std::size_t>(j)] >= 0)
            now_at[static_cast<std::size_t>(match[static_cast<std::size_t>(j)])] = j;
    // A keyword comes back whole while all of its lines are there, unchanged and together.
    const auto whole = [&](std::size_t k) {
        const int first = first_line[k];
        const int count = static_cast<int>(shown[k].size());
        for (int i = 0; i < count; ++i)
            if (now_at[static_cast<std::size_t>(first + i)] < 0 ||
                now_at[static_cast<std::size_t>(first + i)] != now_at[static_cast<std::size_t>(first)] + i)
                return false;
        return count > 0;
    };
    Json out = Json::array();
    const auto add = [&out](const QString& text) {
        if (!text.isEmpty())
            out.push_back(js::ss(text));
    };
    for (int j = 0; j < static_cast<int>(lines.size()); ++j) {
        const int i = match[static_cast<std::size_t>(j)];
        if (i < 0) {
            // A line moved elsewhere is still the text it was filled with.
            if (before.contains(lines[j])) {
                add(lines[j]);
                continue;
            }
            for (const QString& piece : lines[j].split(QChar::LineSeparator))
                add(piece);
            continue;
        }
        const std::size_t k = owner[static_cast<std::size_t>(i)];
        if (!whole(k))
            add(lines[j]);
        else if (i == first_line[k] && !keywords[k].empty())
            out.push_back(keywords[k]);
    }
    return out;
}

void KeywordLines::fill(QPlainTextEdit* box, const Json& keywords) {
    keywords_.clear();
    shown_.clear();
    box->clear();
    QTextDocument* doc = box->document();
    // Keyword by keyword, so that the lines each one shows on are known whatever breaks it holds.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    if (keywords.is_array()) {
        for (const auto& k : keywords) {
            if (!k.is_string())
                continue;
            if (!keywords_.empty())
                cursor.insertBlock();
            const int from = cursor.blockNumber();
            cursor.insertText(js::qs(k.get<std::string>()));
            QStringList lines;
            for (QTextBlock b = doc->findBlockByNumber(from); b.isValid() && b.blockNumber() <= cursor.blockNumber();
                 b = b.next())
                lines << b.text();
            keywords_.push_back(k.get<std::string>());
            shown_.push_back(lines);
        }
    }
    cursor.endEditBlock();
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    box->moveCursor(QTextCursor::Start);
}

Json KeywordLines::read(const QPlainTextEdit* box) const {
    return keywords_from_lines(box_lines(box->document()), keywords_, shown_);
}

DlgKeywords::DlgKeywords(Kind kind, QWidget* parent) : QDialog(parent) {
    const bool exclude = kind == Kind::Exclude;
    setWindowTitle(exclude ? tr("排除关键字管理") : tr("包含关键字管理"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(sys_icon());

    auto* lay = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    edt_keywords = new QPlainTextEdit(tabs);
    edt_keywords->setStyleSheet(QString::fromLatin1(PLAIN_STYLE));
    edt_keywords->setMinimumHeight(300);
    tabs->addTab(edt_keywords, exclude ? tr("排除关键字") : tr("包含关键字管理"));

    auto* help_page = new QWidget(tabs);
    auto* help_lay = new QVBoxLayout(help_page);
    help_lay->setContentsMargins(0, 0, 0, 0);
    help_lay->setSpacing(1);
    const QString what = exclude ? tr("消息中含有以下任意一个关键字时，该消息将被忽略。")
                                 : tr("消息中含有以下任意一个关键字时，该消息才会被处理；其它消息不做分析。");
    auto* help = new QLabel(what + tr("\n\n"
                                      "每行填写一个关键字，不要留空行；\n"
                                      "关键字中可以使用通配符：\n"
                                      "  /**/ 代表任意多个字符，尽可能多地匹配；\n"
                                      "  /*/ 代表任意多个字符，匹配到第一个能对上的位置为止；\n"
                                      "  /?/ 代表一个字符。"),
                            help_page);
    help->setTextFormat(Qt::PlainText);
    help->setWordWrap(true);
    help_lay->addWidget(help);
    help_lay->addStretch();
    tabs->addTab(help_page, tr("帮助"));
    lay->addWidget(tabs);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    bar->addStretch();
    btn_ok = new QPushButton(tr("确定"), this);
    btn_cancel = new QPushButton(tr("取消"), this);
    // Return belongs to the keyword box (a new line), never to a button.
    for (QPushButton* b : {btn_ok, btn_cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        bar->addWidget(b);
    }
    lay->addLayout(bar);

    connect(btn_ok, &QPushButton::clicked, this, [this] { done(DLG_OK); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

void DlgKeywords::data2ctl(const Json& keywords) {
    lines_.fill(edt_keywords, keywords);
}

Json DlgKeywords::get_data() const {
    return lines_.read(edt_keywords);
}

namespace {
std::optional<Json> run_keywords(DlgKeywords& dlg, const Json& keywords) {
    dlg.data2ctl(keywords);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.get_data();
}
} // namespace

std::optional<Json> edit_exclude_keywords(const Json& keywords) {
    DlgExcludeKeywords dlg;
    return run_keywords(dlg, keywords);
}

std::optional<Json> edit_include_keywords(const Json& keywords) {
    DlgIncludeKeywords dlg;
    return run_keywords(dlg, keywords);
}

// ---- WCCHis ----

namespace {
// The date editor's range: a date outside it is pulled to the nearer end.
const QDate kHisMinDate(1752, 9, 14);
const QDate kHisMaxDate(9999, 12, 31);
} // namespace

bool his_date_mode(const Json& boundary) {
    const Json* tp = js::member(boundary, "tp");
    if (!tp || tp->is_null())
        return false;
    return !(tp->is_string() && tp->get_ref<const std::string&>() == "url");
}

std::optional<std::int64_t> his_own_date(const Json& boundary) {
    // Read twice with two different fallbacks: only a readable date gives the same value both times.
    const std::int64_t date = js::get_int(boundary, "date", 0);
    if (date != js::get_int(boundary, "date", 1))
        return std::nullopt;
    return date;
}

QDate his_editor_date(std::int64_t secs) {
    QDate d = get_qdate(secs);
    if (!d.isValid())
        d = get_qdate(0); // the editor keeps the date it was built with
    return std::clamp(d, kHisMinDate, kHisMaxDate);
}

Json his_boundary(bool date_mode, const QDate& date, const QString& url) {
    if (!date_mode)
        return Json{{"tp", "url"}, {"date", 0}, {"url", js::ss(url)}};
    return Json{{"tp", "date"}, {"date", qdate_to_secs(date)}, {"url", ""}};
}

Json his_read_back(const Json& boundary, std::int64_t default_secs) {
    return his_boundary(his_date_mode(boundary), his_editor_date(his_own_date(boundary).value_or(default_secs)),
                        js::get_text(boundary, "url"));
}

WCCHis::WCCHis(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setFlat(true);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* radio_row = new QWidget(this);
    auto* radio_lay = new QHBoxLayout(radio_row);
    radio_lay->setContentsMargins(0, 3, 0, 0);
    radio_lay->setSpacing(2);
    radio_lay->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    rb_url = new QRadioButton(tr("消息链接"), radio_row);
    rb_date = new QRadioButton(tr("日期"), radio_row);
    radio_lay->addWidget(rb_url);
    radio_lay->addWidget(rb_date);
    lay->addWidget(radio_row);

    date_row = new QWidget(this);
    auto* date_lay = new QHBoxLayout(date_row);
    date_lay->setContentsMargins(0, 0, 0, 0);
    date_lay->setSpacing(0);
    dt_edit = new QDateEdit(date_row);
    dt_edit->setMinimumWidth(QDT_WIDTH);
    dt_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dt_edit->setCalendarPopup(true);
    dt_edit->setDate(get_qdate(0));
    auto* btn_today = new CaptionButton(QStringLiteral("📅"), date_row);
    btn_today->setFlat(true);
    btn_today->setMaximumWidth(20);
    date_lay->addWidget(dt_edit);
    date_lay->addWidget(btn_today);
    lay->addWidget(date_row);

    url_row = new QWidget(this);
    auto* url_lay = new QHBoxLayout(url_row);
    url_lay->setContentsMargins(0, 0, 0, 0);
    url_lay->setSpacing(0);
    url_edit = new QLineEdit(url_row);
    allow_any_length(url_edit);
    url_edit->setToolTip(tr("消息链接标记历史消息中的一个位置，链接所指的消息本身也包括在内；\n"
                            "相册（多个文件组成的消息）须填写其第一个文件的消息链接；\n"
                            "不能填写讨论组中的消息链接"));
    auto* btn_clear = new CaptionButton(QStringLiteral("❌"), url_row);
    btn_clear->setFlat(true);
    btn_clear->setMaximumWidth(20);
    url_lay->addWidget(url_edit);
    url_lay->addWidget(btn_clear);
    lay->addWidget(url_row);

    connect(rb_url, &QRadioButton::clicked, this, [this] { show_mode(false); });
    connect(rb_date, &QRadioButton::clicked, this, [this] { show_mode(true); });
    connect(btn_today, &QPushButton::clicked, dt_edit, [this] { dt_edit->setDate(QDate::currentDate()); });
    connect(btn_clear, &QPushButton::clicked, url_edit, &QLineEdit::clear);
    connect(dt_edit, &QDateEdit::dateChanged, this, [this] {
        if (!filling_)
            date_defaulted_ = false;
    });
}

void WCCHis::set_default_dt(std::int64_t secs) {
    set_default_ahead(secs - now_secs());
}

void WCCHis::set_default_ahead(std::int64_t ahead) {
    default_ahead_ = ahead;
}

std::int64_t WCCHis::default_dt() const {
    return default_ahead_ ? now_secs() + *default_ahead_ : 0;
}

void WCCHis::show_mode(bool date_mode) {
    date_row->setVisible(date_mode);
    url_row->setVisible(!date_mode);
}

void WCCHis::data2ctl(const Json& boundary) {
    if (!boundary.is_object())
        return;
    // A date that is absent or unreadable reads as the default, whichever default that is.
    const std::optional<std::int64_t> own = his_own_date(boundary);
    date_defaulted_ = !own;
    filling_ = true;
    dt_edit->setDate(his_editor_date(own.value_or(default_dt())));
    filling_ = false;
    url_edit->setText(js::get_text(boundary, "url"));
    const bool date_mode = his_date_mode(boundary);
    (date_mode ? rb_date : rb_url)->setChecked(true);
    show_mode(date_mode);
}

Json WCCHis::get_data() const {
    // An untouched default is read at the moment of reading, as his_read_back does.
    const QDate shown = date_defaulted_ ? his_editor_date(default_dt()) : dt_edit->date();
    return his_boundary(rb_date->isChecked(), shown, url_edit->text());
}

Json WCCHis::kept_data() const {
    Json boundary = get_data();
    if (date_defaulted_)
        boundary.erase("date");
    return boundary;
}

// ---- WMonitorType ----

WMonitorType::WMonitorType(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(300);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    his_start = new WCCHis(tr("开始条件"), this);
    his_start->set_default_ahead(-ONE_YEAR_SECS);
    his_end = new WCCHis(tr("结束条件"), this);
    his_end->set_default_ahead(ONE_YEAR_SECS);
    lay->addWidget(his_start);
    lay->addWidget(his_end);
}

void WMonitorType::data2ctl(const Json& pack) {
    if (!pack.is_object())
        return;
    const std::int64_t now = now_secs();
    const Json* start = js::member(pack, "start");
    const Json* end = js::member(pack, "end");
    his_start->data2ctl(start ? *start : Json{{"tp", "date"}, {"date", now - ONE_YEAR_SECS}});
    his_end->data2ctl(end ? *end : Json{{"tp", "date"}, {"date", now + TEN_YEARS_SECS}});
}

Json WMonitorType::get_data() const {
    return Json{{"start", his_start->get_data()}, {"end", his_end->get_data()}};
}

std::optional<QString> WMonitorType::verify() const {
    return verify_start_end(his_start->get_data(), his_end->get_data());
}

std::optional<QString> verify_start_end(const Json& start, const Json& end) {
    const bool start_date = js::get_text(start, "tp") == QLatin1String("date");
    const bool end_date = js::get_text(end, "tp") == QLatin1String("date");
    const std::int64_t s = js::get_int(start, "date");
    const std::int64_t e = js::get_int(end, "date");
    if (start_date && s == 0)
        return QCoreApplication::translate("filters", "开始日期设置错误");
    if (!start_date && js::get_text(start, "url").isEmpty())
        return QCoreApplication::translate("filters", "开始条件url设置错误");
    if (start_date && end_date && e <= s) {
        const QString fmt = QStringLiteral("yyyy-MM-dd");
        return QCoreApplication::translate("filters", "无法继续，原因: 开始日期必须早于结束日期，参考:%1 - %2！")
            .arg(get_qdate(s).toString(fmt), get_qdate(e).toString(fmt));
    }
    return std::nullopt;
}

// ---- DlgHisStartEnd ----

DlgHisStartEnd::DlgHisStartEnd(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("爬取条件-设置窗"));
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(sys_icon());
    auto* lay = new QVBoxLayout(this);
    monitor = new WMonitorType(this);
    lay->addWidget(monitor);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(5, 5, 5, 5);
    bar->setSpacing(0);
    bar->addStretch();
    btn_ok = new QPushButton(tr("确定"), this);
    btn_ok->setDefault(true);
    btn_cancel = new QPushButton(tr("取消"), this);
    bar->addWidget(btn_ok);
    bar->addWidget(btn_cancel);
    lay->addLayout(bar);
    connect(btn_ok, &QPushButton::clicked, this, &DlgHisStartEnd::on_ok);
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(DLG_CANCEL); });
}

void DlgHisStartEnd::on_ok() {
    if (const auto err = monitor->verify()) {
        msgbox::warning(this, tr("警告"), *err);
        return;
    }
    done(DLG_OK);
}

std::optional<Json> dlg_his_start_end(const Json& pack) {
    if (!pack.is_object())
        return std::nullopt;
    DlgHisStartEnd dlg;
    dlg.window_editor()->data2ctl(pack);
    if (dlg.exec() != DLG_OK)
        return std::nullopt;
    return dlg.window_editor()->get_data();
}
