#include "client/net/detail/NetErrorJson.h"

#include "platform/json/Json.h"

namespace net::detail {

std::string NetErrorJson(int code, std::string_view message) {
  return platform::Json::Object().Set("code", code).Set("netErrMsg", message).ToJson();
}

}  // namespace net::detail
