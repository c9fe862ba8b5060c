// How UIUtil and its helpers write a failure: the message exactly as the scripts know it, through the
// error log without a domain, with the current Lua traceback filling its last placeholder.
#pragma once

#include <string_view>

#include "base/Log.h"
#include "client/core/Util.h"

namespace ui_detail {

template <class... Args>
void Report(std::string_view format, const Args&... args) {
  base::Log::Error("", format, args..., Util::GetTraceback());
}

}  // namespace ui_detail
