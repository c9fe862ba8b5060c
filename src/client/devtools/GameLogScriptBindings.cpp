/*
 * Describes GameLogScript to the script binder: its component base, the log level enum, its data
 * fields and the methods scripts may call. The drawing methods OnGui and DoMyWindow are not bound.
 */
#include "client/devtools/GameLogScript.h"
#include "engine/Component.h"
#include "script/Binder.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterGameLogScriptBindings(script::Binder& binder) {
  using G = GameLogScript;
  // HandleLog's hot-fix slot takes a base::LogLevel, so the type is made known to the hot-fix side
  // as well as being exposed as an enum below.
  binder.AddHotfixType<base::LogLevel>();
  // IsShowGUI and mLastFps are bound as static fields because they belong to the class, not to one
  // console.
  script::Class<G>(binder, "GameLogScript")
      .Base<engine::Component>()
      .Enum<base::LogLevel>("LogLevel", {{"Info", base::LogLevel::Info},
                                         {"Warning", base::LogLevel::Warning},
                                         {"Error", base::LogLevel::Error}})
      .Field("logdatas", &G::logdatas)
      .Field("windowRect", &G::windowRect)
      .StaticField("IsShowGUI", &G::IsShowGUI)
      .Field("button", &G::button)
      .Field("button1", &G::button1)
      .Field("go", &G::go)
      .Field("uishow", &G::uishow)
      .Field("ReadToClear", &G::ReadToClear)
      .Field("Showing", &G::Showing)
      .Field("mFrameCount", &G::mFrameCount)
      .Field("mLastFrameTime", &G::mLastFrameTime)
      .StaticField("mLastFps", &G::mLastFps)
      .Method("HandleLog", &G::HandleLog)
      .Method("UpdateTick", &G::UpdateTick)
      .Method("Init", &G::Init)
      .Method("Destroy", &G::Destroy)
      .Method("Save", &G::Save)
      .StaticFunction("TickToMilliSec", &G::TickToMilliSec);
}
