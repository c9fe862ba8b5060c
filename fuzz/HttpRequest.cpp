// The test server's request parser: the head up to the blank line, and a multipart form body after it.
#include "servers/http/HttpRequest.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Text(data, size);
  const std::size_t blank = input.find("\r\n\r\n");
  const std::string_view head = input.substr(0, blank);
  const std::string_view body =
      blank == std::string_view::npos ? std::string_view() : input.substr(blank + 4);
  const std::optional<servers::HttpRequest> request = servers::HttpRequest::ParseHead(head);
  if (!request) return 0;
  const std::optional<std::string_view> type = request->headers.Find("Content-Type");
  if (type && servers::MultipartForm::IsForm(*type)) (void)servers::MultipartForm::Parse(*type, body);
  return 0;
}
