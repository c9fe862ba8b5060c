#include "client/net/detail/NetErrorJson.h"

#include "platform/json/Json.h"

namespace net::detail {

std::string NetErrorJson(int code, std::string_view message) {
  // Set on a named object: chaining Set on the temporary trips GCC 12's maybe-uninitialized check at -O3.
  platform::Json error = platform::Json::Object();
  error.Set("code", code);
  error.Set("netErrMsg", message);
  return error.ToJson();
}

}  // namespace net::detail
