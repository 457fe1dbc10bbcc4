#pragma once
// The shared test helpers under the names the replace and button bot page tests use.

#include "common/doc_compare.h"
#include "common/test_util.h"

namespace pt {

using tu::closed_port;
using tu::first_difference;
using tu::ModalWatch;

} // namespace pt
