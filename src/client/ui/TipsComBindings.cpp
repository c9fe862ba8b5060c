/*
 * Opens the text toast to scripts at two levels: the static Tips and Dispose, which find the host
 * themselves, and the instance methods and fields. ShowWarn reads `end`, `duration` and `ease` at
 * each launch, so changes affect later toasts.
 */
#include "client/ui/TipsCom.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterTipsComBindings(script::Binder& binder) {
  script::Class<TipsCom>(binder, "TipsCom")
      .Base<engine::Component>()
      .StaticField("_Instance", &TipsCom::_Instance)
      .StaticFunction("Tips", &TipsCom::Tips)
      .StaticFunction("Dispose", &TipsCom::Dispose)
      .Method("ShowWarn", &TipsCom::ShowWarn)
      .Method("GetSceneNode", &TipsCom::GetSceneNode)
      .Method("Free", &TipsCom::Free)
      .Field("tmp", &TipsCom::tmp)
      .Field("ease", &TipsCom::ease)
      .Field("duration", &TipsCom::duration)
      .Field("end", &TipsCom::end)
      .Field("free_list", &TipsCom::free_list)
      .Field("all", &TipsCom::all);
}
