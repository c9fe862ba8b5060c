#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/lua/interop/ScriptHelper.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectComponent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "script/Class.h"

namespace {

// A null or missing list of parameter types means none.
using Types = std::optional<std::vector<ScriptTypePtr>>;
std::vector<ScriptTypePtr> Listed(const Types& types) {
  return types.value_or(std::vector<ScriptTypePtr>{});
}

// The value types of the scripts and the engine classes they are bound under.
void AddKnownTypes() {
  ScriptHelper::AddType<bool>("bool");
  ScriptHelper::AddType<std::int32_t>("int");
  ScriptHelper::AddType<std::int64_t>("long");
  ScriptHelper::AddType<float>("float");
  ScriptHelper::AddType<double>("double");
  ScriptHelper::AddType<std::string>("string");
  ScriptHelper::AddType<engine::Object>("engine.Object");
  ScriptHelper::AddType<engine::Node>("engine.Node");
  ScriptHelper::AddType<engine::Component>("engine.Component");
  ScriptHelper::AddType<engine::Transform>("engine.Transform");
  ScriptHelper::AddType<engine::RectTransform>("engine.RectTransform");
  ScriptHelper::AddType<engine::RectComponent>("engine.UI.RectComponent");
  ScriptHelper::AddType<engine::Canvas>("engine.UI.Canvas");
  ScriptHelper::AddType<engine::CanvasGroup>("engine.UI.CanvasGroup");
  ScriptHelper::AddType<engine::Graphic>("engine.UI.Graphic");
  ScriptHelper::AddType<engine::Image>("engine.UI.Image");
  ScriptHelper::AddType<engine::RawImage>("engine.UI.RawImage");
  ScriptHelper::AddType<engine::Text>("engine.UI.Text");
  ScriptHelper::AddType<engine::Selectable>("engine.UI.Selectable");
  ScriptHelper::AddType<engine::Button>("engine.UI.Button");
}

}  // namespace

void RegisterScriptHelperBindings(script::Binder& binder) {
  AddKnownTypes();
  script::Class<ScriptHelper>(binder, "ScriptHelper")
      .StaticFunction("AddMissingComponent", &ScriptHelper::AddMissingComponent)
      .StaticFunction("CreateArrayInstance", &ScriptHelper::CreateArrayInstance)
      .StaticFunction("CreateListInstance", &ScriptHelper::CreateListInstance)
      .StaticFunction("CreateDictionaryInstance", &ScriptHelper::CreateDictionaryInstance)
      .StaticFunction("MakeGenericListType", &ScriptHelper::MakeGenericListType)
      .StaticFunction("MakeGenericDictionaryType", &ScriptHelper::MakeGenericDictionaryType)
      .StaticFunction("MakeGenericActionType",
                      [](const Types& types) { return ScriptHelper::MakeGenericActionType(Listed(types)); })
      .StaticFunction("MakeGenericCallbackType",
                      [](const Types& types) { return ScriptHelper::MakeGenericCallbackType(Listed(types)); })
      .StaticFunction("CreateActionDelegate",
                      [](ScriptArgument target, const std::string& method, const Types& types) {
                        return ScriptHelper::CreateActionDelegate(target, method, Listed(types));
                      })
      .StaticFunction("CreateCallbackDelegate",
                      [](ScriptArgument target, const std::string& method, const Types& types) {
                        return ScriptHelper::CreateCallbackDelegate(target, method, Listed(types));
                      });
}
