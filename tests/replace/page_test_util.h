#pragma once
// The shared test helpers under the names the replace and button bot page tests use.

#include "common/doc_compare.h"
#include "common/test_util.h"
#include "widgets/glb_vars.h"
#include "widgets/plan_kit.h"

#include <optional>

namespace pt {

using tu::closed_port;
using tu::first_difference;
using tu::ModalWatch;

// Row 0 of a table whose only row is not built yet, read as it is, then built and read again.
struct ReadBack {
    Json unbuilt;
    Json built;
};
// Both reads at `read_at`, the cells built at `build_at`; nothing when the row was built already.
inline std::optional<ReadBack> read_unbuilt_then_built(WPlanGrid& grid, std::int64_t read_at, std::int64_t build_at) {
    if (grid.row_count() != 1 || grid.pending_rows() != 1)
        return std::nullopt;
    ReadBack out;
    {
        ClockPin pin(read_at);
        out.unbuilt = grid.get_row_data(0);
    }
    {
        ClockPin pin(build_at);
        if (!grid.cell(0, 0) || grid.pending_rows() != 0)
            return std::nullopt;
    }
    ClockPin pin(read_at);
    out.built = grid.get_row_data(0);
    return out;
}

} // namespace pt
