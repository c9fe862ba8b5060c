// The scripts' "rapidjson" module: decode of hostile text, and what decodes encodes again.
#include "script/modules/RapidJsonModule.h"
#include "FuzzInput.h"
#include "LuaModule.h"

namespace {

lua_State* ModuleState() {
  static lua_State* const state = fuzz::NewModuleState(script::modules::OpenRapidJson, "rapidjson");
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DecodeThenEncode(ModuleState(), "rapidjson", nullptr, fuzz::Text(data, size));
  return 0;
}
