#include <optional>
#include <string>

#include "client/config/GameConfigLoader.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterGameConfigLoaderBindings(script::Binder& binder) {
  using L = GameConfigLoader;
  binder.AddHotfixType<std::optional<std::string>>();
  // dict reads as a copy of the entry and is replaced as a whole when a script assigns a table.
  script::Class<L>(binder, "GameConfigLoader")
      .Base<engine::Component>()
      .StaticProperty("Instance", &L::Instance)
      .Property("Inited", &L::Inited)
      .Field("dict", &L::dict)
      .Field("configKey", &L::configKey)
      .Method("Init", &L::Init)
      .Method("Dispose", &L::Dispose)
      .Method("GetValue", &L::GetValue)
      .Method("SetValue", &L::SetValue)
      .Method("GetDictJsonString", &L::GetDictJsonString);
}
