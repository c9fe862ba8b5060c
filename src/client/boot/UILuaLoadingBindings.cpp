/*
 * Exposes the loading screen to Lua: Instance, Progress and IsFinishLoading come with a getter and
 * no setter, so scripts read the state there and act through Open, UpdateProgress, Hide and
 * SetUIShow, while the scene references and counters are plain fields.
 */
#include "client/boot/UILuaLoading.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUILuaLoadingBindings(script::Binder& binder) {
  using L = UILuaLoading;
  script::Class<L>(binder, "UILuaLoading")
      .Base<engine::Component>()
      .StaticProperty("Instance", &L::Instance)
      .Field("TextProg", &L::TextProg)
      .Field("UIRoot", &L::UIRoot)
      .Field("Slider", &L::Slider)
      .Field("VerText", &L::VerText)
      .Field("totalLuaCount", &L::totalLuaCount)
      .Field("hasLoadLuaCount", &L::hasLoadLuaCount)
      .Property("Progress", &L::Progress)
      .Property("IsFinishLoading", &L::IsFinishLoading)
      .Method("Open", &L::Open)
      .Method("UpdateProgress", &L::UpdateProgress)
      .Method("Hide", &L::Hide)
      .Method("SetUIShow", &L::SetUIShow);
}
