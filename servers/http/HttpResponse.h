// What a test's handler answers: the server adds the framing fields (Content-Length, Connection).
#pragma once

#include <string>

#include "servers/http/HttpHeaders.h"

namespace servers {

struct HttpResponse {
  int status = 200;
  HttpHeaders headers;
  std::string body;
};

// The reason phrase the status line carries; "Status" for codes the server never names.
const char* ReasonPhrase(int status);

}  // namespace servers
