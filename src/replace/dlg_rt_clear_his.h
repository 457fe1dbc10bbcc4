#pragma once
// The clear-history picker of the replace status page: the source chats of the saved plans.

#include "link/json_util.h"
#include "widgets/two_list_picker.h"

#include <optional>

class DlgRtClearHis final : public DlgTwoListPicker {
    Q_OBJECT
public:
    explicit DlgRtClearHis(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(DlgRtClearHis)
};

// The picker's source: the `from_cid` of every plan of the service's configuration, fetched anew each time.
PickerSource rt_clear_his_source();

// The chat ids chosen, top to bottom, on "确定" (entries without a chat left out); nothing on cancel.
std::optional<Json> sel_rt_clear_his_chats();
