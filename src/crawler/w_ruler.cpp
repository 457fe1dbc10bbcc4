#include "crawler/w_ruler.h"

#include "crawler/cr_doc.h"
#include "crawler/w_grid.h"
#include "link/http_req_cr.h"
#include "widgets/msgbox.h"
#include "widgets/plan_kit.h"
#include "widgets/slow_chats.h"
#include "widgets/table_dialogs.h"
#include "widgets/wait_cursor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
PlanToolbarTips crawler_tips() {
    PlanToolbarTips t;
    t.add = QStringLiteral("以选中的方案（点击方案所在行的空白处，该行变色即为选中）为模板新增方案，"
                           "未选中时新增空白方案；\n所有新增或修改，点击【💾 保存】后约一分钟自动生效，无需其它操作");
    t.del = QStringLiteral("删除选中的方案，点击【💾 保存】后约一分钟生效；\n"
                           "该方案已在发送缓冲区中等待的内容，会先发送完");
    t.active_all = QStringLiteral("激活所有方案，须点击【💾 保存】后生效");
    t.disable_all = QStringLiteral("停用所有方案，须点击【💾 保存】后生效");
    t.reload = QStringLiteral("重新加载本页，可用于查看保存是否成功；\n未保存的新增和修改将会消失");
    t.save = QStringLiteral("保存前请确认状态栏显示【后台已连接】，否则不会保存；\n所有修改都须点击此按钮保存");
    t.restore = QStringLiteral("从备份中恢复配置文件");
    return t;
}

const char* const TIP_SLOW = "设置每个转发群的发送间隔（分钟）：\n"
                             "0 表示不限速，有内容就发送，不等待；\n"
                             "例如群A设置为2、群B设置为10，则群A每2分钟收到一次发送，群B每10分钟收到一次，两者互不影响";

std::optional<int> current_row_of(const QTableWidget* table) {
    const int row = table->currentRow();
    if (row < 0)
        return std::nullopt;
    return row;
}
} // namespace

WRuler::WRuler(QWidget* parent) : QDialog(parent) {
    auto* lay = new QVBoxLayout(this);

    toolbar = build_plan_toolbar(this, crawler_tips(),
                                 {[this] { do_add(); }, [this] { do_del(); }, [this] { enable_all(); },
                                  [this] { disable_all(); }, [this] { load_from_bo(); }, [this] { flush_to_disk(); },
                                  [this] { do_restore(); }});
    lay->addWidget(toolbar);

    auto* slow_row = new QHBoxLayout;
    slow_row->setContentsMargins(0, 0, 0, 0);
    slow_row->setSpacing(4);
    btn_slow = new QPushButton(QStringLiteral("转发群限速管理"), this);
    slow_row->addWidget(btn_slow);
    slow_row->addSpacing(40);
    slow_row->addStretch();
    lay->addLayout(slow_row);

    grid = new WGrid(this);
    lay->addWidget(grid);

    search_bar = new WSearchBar(this);
    lay->addWidget(search_bar);

    connect(btn_slow, &QPushButton::clicked, this, &WRuler::on_slow_chats);
    connect(search_bar, &WSearchBar::search_changed, this, &WRuler::search_changed);
    connect(search_bar, &WSearchBar::find_next, this, &WRuler::find_next);
    connect(search_bar, &WSearchBar::find_prior, this, &WRuler::find_prior);

    load_from_bo();
}

void WRuler::load_from_bo() {
    const svc::JsonResult r = svc::http_cr_get_td_cfg();
    if (r.is_object())
        data2ctl(r.value());
}

void WRuler::data2ctl(const Json& doc) {
    auto read = read_cr_doc(doc);
    if (!read)
        return;
    max_his_ = read->max_his;
    if (read->rulers)
        grid->data2ctl(*read->rulers);
    slow_chats_ = read->slow_chats;
    btn_slow->setToolTip(QString::fromUtf8(TIP_SLOW));
}

std::optional<Json> WRuler::get_data() const {
    if (!max_his_)
        return std::nullopt;
    return build_cr_doc(*max_his_, grid->get_data(), slow_chats_);
}

bool WRuler::verify_data(const Json& doc) {
    const CrCheck check = check_cr_doc(doc);
    switch (check.kind) {
    case CrCheck::Kind::Ok:
        return true;
    case CrCheck::Kind::MissingChats:
        msgbox::information(this, QStringLiteral("警告"), QString::fromUtf8(CR_WARN_MISSING_CHATS));
        return false;
    case CrCheck::Kind::DuplicateSources:
        show_dlg_chat_warn(QString::fromUtf8(CR_WARN_DUP_SOURCES), check.rows);
        return false;
    }
    return false;
}

void WRuler::flush_to_disk() {
    std::optional<Json> doc;
    bool checked = false;
    bool delivered = false;
    {
        WaitCursor wait;
        doc = get_data();
        if (!doc)
            return; // nothing was ever loaded: saving would overwrite the service's document with a blank one
        checked = check_cr_doc(*doc).kind == CrCheck::Kind::Ok;
        if (checked)
            delivered = svc::http_cr_td_cfg_flush(*doc);
    }
    // The boxes run with the normal cursor.
    if (!checked) {
        verify_data(*doc);
        return;
    }
    if (!delivered)
        msgbox::warning(this, QStringLiteral("警告"), FLUSH_UNDELIVERED_TEXT);
}

void WRuler::do_add() {
    grid->add_row(new_plan(grid->current_row_data()));
}

void WRuler::do_del() {
    grid->del_row();
}

void WRuler::enable_all() {
    change_is_start(true);
}

void WRuler::disable_all() {
    change_is_start(false);
}

void WRuler::change_is_start(bool on) {
    const int row = grid->table->currentRow();
    std::optional<Json> doc = get_data();
    if (!doc)
        return;
    for (auto& plan : (*doc)["rulers"])
        plan["is_start"] = on;
    data2ctl(*doc);
    if (row >= 0 && row < grid->table->rowCount())
        grid->table->setCurrentCell(row, 0);
}

void WRuler::do_restore() {
    const svc::JsonResult files = svc::http_cr_get_backup_files();
    Json list = Json::array();
    if (files.has_value()) {
        if (!files.value().is_array())
            return;
        list = files.value();
    } else if (files.is_error()) {
        return;
    }
    const auto name = show_dlg_sel_restore_files(list);
    if (!name)
        return;
    const svc::JsonResult doc = svc::http_cr_restore_cfg(*name);
    if (doc.is_object())
        data2ctl(doc.value());
}

Json WRuler::all_to_cids() const {
    return ::all_to_cids(grid->get_data());
}

void WRuler::on_slow_chats() {
    slow_chats_ = mix(slow_chats_, all_to_cids());
    const auto edited = dlg_slow_chats(slow_chats_);
    if (!edited)
        return;
    slow_chats_ = edited->is_array() ? *edited : Json::array();
    flush_to_disk();
}

void WRuler::search_changed(const QString&) {
    if (grid->table->rowCount() > 0)
        grid->table->setCurrentCell(0, 1);
}

void WRuler::find_in(const std::vector<int>& rows) {
    const QString needle = search_bar->text();
    if (needle.isEmpty() || grid->table->rowCount() == 0)
        return;
    for (int r : rows) {
        if (plan_matches(grid->get_row_data(r), needle)) {
            grid->select_row(r, 0);
            return;
        }
    }
}

void WRuler::find_next() {
    find_in(scan_next(current_row_of(grid->table), grid->table->rowCount()));
}

void WRuler::find_prior() {
    find_in(scan_prior(current_row_of(grid->table), grid->table->rowCount()));
}
