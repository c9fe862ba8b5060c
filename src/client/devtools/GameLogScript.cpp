/*
 * Collects log messages in memory and draws them in a debug GUI window. OnWake subscribes to the
 * log stream and wires the buttons; messages then arrive in HandleLog, which fills logdatas. The
 * GUI pass joined in OnEnable leads to OnGui, which draws through DoMyWindow while IsShowGUI is
 * set. OnUpdate drives the frame counter on its own. IsShowGUI and mLastFps are static and so
 * shared between consoles, while the message list belongs to one console.
 */
#include "client/devtools/GameLogScript.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "base/Bytes.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Fields.h"
#include "engine/LogMessages.h"
#include "engine/World.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiPass.h"
#include "platform/AtomicFile.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(GameLogScript, "GameLogScript")
KEEL_REGISTER_HOTFIX(GameLogScript, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_OnGui);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_DoMyWindow);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_HandleLog);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_UpdateTick);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_Destroy);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_Save);
KEEL_REGISTER_HOTFIX(GameLogScript, Hotfix0_TickToMilliSec);

namespace {

constexpr const char* kDomain = "GameLogScript";
constexpr const char* kWindowTitle = "My Window";
constexpr const char* kClearCaption = "清理";
constexpr engine::Gui::ButtonSize kClearSize{120, 30};
constexpr const char* kLogFile = "/Log.txt";
constexpr const char* kSaveSeparator = "\n=======阶段区分========\n";

// "2026/12/26 23:40:05": local ticks since 0001-01-01 as a date and a 24-hour time.
std::string LocalDateTime(std::int64_t localTicks) {
  using namespace std::chrono;
  using Ticks = duration<std::int64_t, std::ratio<1, engine::Clock::kTicksPerSecond>>;
  // Ticks from before the Unix epoch are negative here; floor takes them to the earlier second,
  // where duration_cast would round toward zero and give a time one second late.
  const sys_seconds instant{floor<seconds>(Ticks(localTicks - engine::Clock::kUnixEpochTicks))};
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  // What is left after taking off whole days lies between 00:00:00 and 23:59:59, since floor never
  // puts the day after the instant.
  const hh_mm_ss time{instant - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02u/%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  return text;
}

}  // namespace

GameLogScript::GameLogScript() {
  KEEL_HOTFIX_CTOR(GameLogScript, c_Hotfix0_ctor);
}

void GameLogScript::DescribeFields(engine::FieldList& fields) {
  fields.Add("button", &GameLogScript::button);
  fields.Add("button1", &GameLogScript::button1);
  fields.Add("go", &GameLogScript::go);
  fields.Add("Showing", &GameLogScript::Showing);
}

// Both buttons are optional: a missing one costs a warning, and the log subscription is made
// either way. The window starts hidden, but go keeps the state the scene gave it until the first
// click.
void GameLogScript::OnWake() {
  KEEL_HOTFIX(GameLogScript, Hotfix0_OnWake);
  IsShowGUI = false;
  const engine::PlatformFacts& facts = GetWorld().App().Facts();
  // Leaves a margin of 30 at the left and right and 5 at the top and bottom: a 1280 x 720 screen
  // gives a window of 1220 x 710 at (30, 5).
  windowRect = engine::Rect{30, 5, static_cast<float>(facts.screenWidth - 60),
                            static_cast<float>(facts.screenHeight - 10)};
  // The subscription outlives the console; once it is destroyed the handle reads as null.
  const engine::Ref<GameLogScript> self(*this);
  engine::LogMessages::Subscribe(
      [self](const std::string& message, const std::string& stack, base::LogLevel level) {
        if (GameLogScript* console = self.Get()) console->HandleLog(message, stack, level);
      });
  if (button) {
    // The listener holds a Ref instead of a raw pointer, so a click after the console is destroyed
    // does nothing. The flag is read at the time of the click, which makes this button a toggle,
    // while button1 can only hide.
    button->AddClickListener([self] {
      if (self) self->ShowWindow(!IsShowGUI);
    });
  } else {
    base::Log::Warning(kDomain, "OnWake: node '{0}' has no button set; nothing opens the window",
                       GetNode().Name());
  }
  if (button1) {
    button1->AddClickListener([self] {
      if (self) self->ShowWindow(false);
    });
  } else {
    base::Log::Warning(kDomain, "OnWake: node '{0}' has no button1 set; nothing hides the window",
                       GetNode().Name());
  }
}

void GameLogScript::OnEnable() {
  // Joining the GUI pass is the engine's part of being a drawer, not the console's own behaviour.
  engine::GuiPass::Track(*this);
}

// Keeps the GUI window and the optional node go in step; setting IsShowGUI directly would leave go
// as it was.
void GameLogScript::ShowWindow(bool shown) {
  IsShowGUI = shown;
  if (go) go->SetActive(shown);
}

void GameLogScript::HandleLog(const std::string& logString, const std::string& stackTrace,
                              base::LogLevel type) {
  KEEL_HOTFIX(GameLogScript, Hotfix0_HandleLog, logString, stackTrace, type);
  // Erasing before adding keeps the size at or below kMaxKept: with 201 messages held, the oldest
  // goes, 200 remain, and the new one makes 201 again. The level is not stored.
  if (logdatas.size() >= kMaxKept) logdatas.erase(logdatas.begin());
  logdatas.push_back(LogData::Init(logString, stackTrace));
}

void GameLogScript::OnUpdate() {
  KEEL_HOTFIX(GameLogScript, Hotfix0_OnUpdate);
  UpdateTick();
}

void GameLogScript::UpdateTick() {
  KEEL_HOTFIX(GameLogScript, Hotfix0_UpdateTick);
  ++mFrameCount;
  const std::int64_t now = TickToMilliSec(GetWorld().WallClock().UtcNowTicks());
  // Zero marks that no measurement has begun. The first call takes the current time as its start,
  // so elapsed is 0 and the method returns with that frame counted.
  if (mLastFrameTime == 0) mLastFrameTime = now;
  const std::int64_t elapsed = now - mLastFrameTime;
  if (elapsed < 1000) return;
  // Divides by the time that really passed, not by a nominal second: 90 frames in 1500 ms give 90
  // / 1.5 = 60. The cast drops the fraction, so 100 frames in 1016 ms give 98.
  mLastFps =
      static_cast<std::int64_t>(static_cast<double>(mFrameCount) / (static_cast<double>(elapsed) / 1000.0));
  mFrameCount = 0;
  mLastFrameTime = now;
}

void GameLogScript::OnGui(engine::Gui& gui) {
  KEEL_HOTFIX(GameLogScript, Hotfix0_OnGui);
  if (!IsShowGUI) return;
  // The rectangle the call returns is stored and handed in again on the next pass, so a change to
  // it carries over.
  windowRect = gui.Window(kWindowId, kWindowTitle, windowRect, [&](int id) { DoMyWindow(gui, id); });
}

void GameLogScript::DoMyWindow(engine::Gui& gui, int windowID) {
  KEEL_HOTFIX(GameLogScript, Hotfix0_DoMyWindow, windowID);
  // A failing window must not stop the rest of the pass; it is logged once per run of failing passes,
  // since its own message would otherwise be logged, kept and drawn again every frame.
  try {
    if (Showing) {
      gui.Horizontal([&] {
        if (gui.Button(kClearCaption, kClearSize)) {
          // The list is emptied before the copy below is taken, so a click already shows an empty
          // list in this same pass.
          logdatas = {};
          ReadToClear = false;
        }
      });
      // A copy: the list may change while it is shown.
      const std::vector<std::shared_ptr<LogData>> shown = logdatas;
      // The copied shared pointers also keep the records alive if HandleLog drops them from
      // logdatas during the drawing. The scroll position is kept in uishow between passes.
      uishow = gui.ScrollView(uishow, [&] {
        for (const auto& data : shown) {
          if (data) data->Show(gui, true);
        }
      });
    }
    // Reached only when nothing was thrown, so one good pass re-arms the error message for the
    // next failure.
    windowFailing_ = false;
  } catch (...) {
    if (!windowFailing_) {
      base::Log::Error(kDomain, "DoMyWindow: drawing window {0} failed: {1}", windowID,
                       base::ExceptionText(std::current_exception()));
    }
    windowFailing_ = true;
  }
}

void GameLogScript::Init() {
  KEEL_HOTFIX(GameLogScript, Hotfix0_Init);
  base::Log::Info("", "GameDebug Init");
}

void GameLogScript::Destroy() {
  KEEL_HOTFIX(GameLogScript, Hotfix0_Destroy);
  GetWorld().Destroy(GetNode());
}

std::int64_t GameLogScript::TickToMilliSec(std::int64_t tick) {
  KEEL_HOTFIX_STATIC(GameLogScript, Hotfix0_TickToMilliSec, tick);
  // A tick is 100 ns, so 10,000 make a millisecond. Integer division drops the rest: 25,000 ticks
  // give 2.
  return tick / 10000;
}

void GameLogScript::Save() {
  KEEL_HOTFIX(GameLogScript, Hotfix0_Save);
  // The text starts with the local time of saving and the separator, followed by two entries for
  // each message, its line and then its stack, oldest first.
  std::string text = LocalDateTime(GetWorld().WallClock().LocalNowTicks());
  text.append(kSaveSeparator);
  for (const auto& data : logdatas) {
    // logdatas is a public field and may hold null entries; they are passed over here as they are
    // in the window.
    if (data) text.append(data->output).append("\n").append(data->stack).append("\n");
  }
  const std::string path = GetWorld().App().Facts().persistentDataPath + kLogFile;
  const base::Result<bool> written = platform::WriteFileAtomically(path, base::ToBytes(text));
  if (!written) base::Log::Error(kDomain, "Save: the messages are not written: {0}", written.Error());
}
