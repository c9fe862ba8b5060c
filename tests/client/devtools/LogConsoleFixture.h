// A log console on its scene node, with the show and hide buttons and the node shown with the window, in
// a world whose wall clock stands still until a test moves it.
#pragma once

#include "ClientStatics.h"
#include "client/devtools/GameDebugData.h"
#include "client/devtools/GameLogScript.h"
#include "engine/Node.h"
#include "engine/gui/GuiPass.h"
#include "engine/ui/Button.h"

namespace keel::test {

// The console's statics and the debug store, which outlive any one console.
inline void ResetLogConsoleStatics() {
  GameLogScript::IsShowGUI = false;
  GameLogScript::mLastFps = 0;
  GameDebugData::sd.reset();
}

class LogConsoleTest : public ClientTest {
 protected:
  // 2026-12-26 23:40:05 UTC.
  static constexpr std::int64_t kUnixSeconds = 1'798'328'405;

  LogConsoleTest() {
    ResetLogConsoleStatics();
    world().WallClock().SetUnixSeconds(kUnixSeconds);
    show = world().CreateRectNode("show").AddComponent<engine::Button>();
    hide = world().CreateRectNode("hide").AddComponent<engine::Button>();
    panel = &world().CreateNode("panel");
    panel->SetActive(false);
    engine::Node& node = world().CreateNode("console");
    node.SetActive(false);
    console = node.AddComponent<GameLogScript>();
    console->button = show;
    console->button1 = hide;
    console->go = panel;
    node.SetActive(true);
  }
  ~LogConsoleTest() override { ResetLogConsoleStatics(); }

  engine::GuiPass& pass() { return engine::GuiPass::Of(world()); }

  engine::Button* show = nullptr;
  engine::Button* hide = nullptr;
  engine::Node* panel = nullptr;
  GameLogScript* console = nullptr;
};

}  // namespace keel::test
