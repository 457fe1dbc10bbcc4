#pragma once
// The clear-history picker of the crawler status page: the source chats of the saved plans.

#include "link/json_util.h"
#include "widgets/two_list_picker.h"

#include <optional>

// The picker's source: every pack of every plan as [cid, title], fetched with GetCfg when the dialog opens and
// at each change of the filter text (a service that is down gives an empty list).
PickerSource cr_clear_his_source();
// "清除爬取历史", no single mode, no "刷新列表", large.
PickerOptions cr_clear_his_options();

class DlgCRClearHis final : public DlgTwoListPicker {
    Q_OBJECT
public:
    explicit DlgCRClearHis(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgCRClearHis)
};

// The chosen chat ids, top to bottom, on "确定" (possibly empty); nothing on cancel.
std::optional<Json> sel_cr_clear_his_chats();
