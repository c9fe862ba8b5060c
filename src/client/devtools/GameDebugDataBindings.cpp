/*
 * Exposes the static members of GameDebugData to scripts, along with RemoveButton, the one entry
 * bound as an instance method.
 */
#include "client/devtools/GameDebugData.h"
#include "script/Class.h"

void RegisterGameDebugDataBindings(script::Binder& binder) {
  using D = GameDebugData;
  // Log is overloaded, so a static_cast picks one signature for each entry; the three share one
  // script name.
  script::Class<D>(binder, "GameDebugData")
      .StaticField("sd", &D::sd)
      .StaticFunction("GetSD", &D::GetSD)
      .StaticFunction("AddButton", &D::AddButton)
      .StaticFunction("Log", static_cast<void (*)(const std::string&, int)>(&D::Log))
      .StaticFunction("Log", static_cast<void (*)(const std::string&, float)>(&D::Log))
      .StaticFunction("Log", static_cast<void (*)(const std::string&, const std::string&)>(&D::Log))
      .Method("RemoveButton", &D::RemoveButton);
}
