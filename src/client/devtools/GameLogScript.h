// The on-device log console: keeps the last log messages of the process with their stacks, shows them in
// a debug GUI window that a scene button opens, measures frames per second for the scripts, and writes
// the kept messages to "/Log.txt" in the persistent data folder. A scene component; every method and the
// constructor carry hot-fix slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "client/devtools/LogData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/gui/IGuiDrawer.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
class Gui;
}  // namespace engine
namespace script {
class Binder;
}

class GameLogScript : public engine::Component, public engine::IGuiDrawer {
  KEEL_COMPONENT(GameLogScript, engine::Component)

 public:
  // Messages kept: a new one beyond this drops the oldest.
  static constexpr std::size_t kMaxKept = 201;
  static constexpr int kWindowId = 0;

  GameLogScript();
  static void DescribeFields(engine::FieldList& fields);

  // Keeps the message, dropping the oldest when the list is full.
  void HandleLog(const std::string& logString, const std::string& stackTrace, base::LogLevel type);
  // Counts the frame; once at least a second of wall-clock time has passed since the last measurement,
  // sets mLastFps and starts the next one.
  void UpdateTick();
  // Logs "GameDebug Init".
  void Init();
  // Destroys the console's node.
  void Destroy();
  // Writes the kept messages to the persistent data folder's "Log.txt", replacing it; a failure is logged.
  void Save();
  // 100-ns ticks to milliseconds.
  static std::int64_t TickToMilliSec(std::int64_t tick);

  // The window: the clear button and the list of kept messages.
  void DoMyWindow(engine::Gui& gui, int windowID);
  void OnGui(engine::Gui& gui) override;

  std::vector<std::shared_ptr<LogData>> logdatas;
  engine::Rect windowRect{500, 50, 200, 50};
  inline static bool IsShowGUI = false;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Button> button1;
  engine::Ref<engine::Node> go;
  engine::Vector2 uishow;
  bool ReadToClear = false;
  bool Showing = true;
  std::int64_t mFrameCount = 0;
  std::int64_t mLastFrameTime = 0;
  inline static std::int64_t mLastFps = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnGui, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_DoMyWindow, void(GameLogScript*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_HandleLog,
                   void(GameLogScript*, const std::string&, const std::string&, base::LogLevel));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateTick, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_Destroy, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_Save, void(GameLogScript*));
  KEEL_HOTFIX_SLOT(Hotfix0_TickToMilliSec, std::int64_t(std::int64_t));

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void ShowWindow(bool shown);

  // The window's drawing failed in the last pass, so a repeat is not logged again.
  bool windowFailing_ = false;
};

void RegisterGameLogScriptBindings(script::Binder& binder);
