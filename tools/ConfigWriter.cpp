/*
 * Checks that the bytes are UTF-8 text with one JSON object, then enciphers that same text, not a
 * re-serialised one, behind the head marker.
 */
#include "ConfigWriter.h"

#include "ToolSupport.h"
#include "client/files/XXTEA.h"
#include "platform/json/Json.h"

namespace tools {

base::Result<base::Bytes> HeadMarkedConfiguration(const base::Bytes& json, const std::string& key) {
  using base::Result;
  const Result<std::string> text = Utf8Text(json);
  if (!text) return Result<base::Bytes>::Fail(text.Error());
  const Result<platform::Json> parsed = platform::Json::Parse(*text);
  if (!parsed) return Result<base::Bytes>::Fail("it is not JSON: " + parsed.Error());
  if (!parsed->IsObject())
    return Result<base::Bytes>::Fail("it is not a JSON object, which the client expects");
  if (XXTEA::isHasHeadBob(*text))
    return Result<base::Bytes>::Fail("it contains the head marker " + XXTEA::BobStr);
  // The file layer is left to the callers: "encode" adds it at once, while packaged files only
  // name it.
  return base::ToBytes(XXTEA::EncrpytWithHeadBob(*text, key));
}

}  // namespace tools
