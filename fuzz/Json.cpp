// platform::Json: whatever parses writes out as JSON that parses back to the same value.
#include "platform/json/Json.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const base::Result<platform::Json> parsed = platform::Json::Parse(fuzz::Text(data, size));
  if (!parsed) return 0;
  for (const platform::Json::Style style : {platform::Json::Style::Compact, platform::Json::Style::Pretty}) {
    const base::Result<platform::Json> again = platform::Json::Parse(parsed->ToJson(style));
    if (!again) fuzz::Broken("the written JSON does not parse: " + again.Error());
    if (!(*again == *parsed)) fuzz::Broken("the written JSON parses to another value");
  }
  return 0;
}
