// The request client's escaping of request texts and unescaping of replies, over UTF-8 bytes: a blank is
// "+"; bytes below 32 or above 126 and the reserved characters @&;:<>=?"'/\!#%+$,{}|^[]` are "%" and
// two lower-case hex digits; every other byte stays.
#pragma once

#include <string>
#include <string_view>

namespace net::detail {

std::string UrlEscape(std::string_view text);
// "+" is a blank and "%" with two hex digits (either case) that byte; any other "%" stays as it is.
std::string UrlUnescape(std::string_view text);

}  // namespace net::detail
