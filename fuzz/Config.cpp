// The two configuration files as the client reads their JSON: the start-up configuration into GameConst,
// and the game configuration's entries into their text forms.
#include "FuzzInput.h"
#include "client/config/GameConst.h"
#include "client/config/JsonTextForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Text(data, size));
  (void)GameConst::InitJson(text);
  const base::Result<platform::Json> entries = platform::Json::Parse(text);
  if (!entries) return 0;
  for (const platform::Json::Member& entry : entries->Members()) {
    for (const platform::Json::Member& setting : entry.value.Members()) (void)JsonTextForm(setting.value);
  }
  return 0;
}
