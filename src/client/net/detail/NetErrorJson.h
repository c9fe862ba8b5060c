// The JSON error object that a failed request hands to its callback: {"code":N,"netErrMsg":"..."}.
#pragma once

#include <string>
#include <string_view>

namespace net::detail {

std::string NetErrorJson(int code, std::string_view message);

}  // namespace net::detail
