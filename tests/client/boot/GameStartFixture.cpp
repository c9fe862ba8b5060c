/*
 * Sets up the game start for a test and provides the means to steer and watch it. The constructor
 * brings shared singletons to a fresh state, fills the hooks that record analytics events and disk
 * checks, and adds a GameLogic; a test then builds the bundles, writes the packs and releases the
 * background updater in the order its case needs. What the start did is read back from the stage
 * log, the recorded vectors and the Lua table "trace".
 */
#include "GameStartFixture.h"

#include <memory>

#include "client/lua/GameLua.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/OpsBushManager.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

// The refs in the fields point at the ids further down: 1 is the Root node, 2 and 4 are texts, 3
// is the bar's image. Root starts inactive, so a test can tell from it whether table loading ever
// began.
constexpr const char* kMainScene = R"({"roots": [
  {"name": "Loading", "rect": {},
   "components": [{"type": "UILuaLoading",
                   "fields": {"UIRoot": {"ref": 1}, "TextProg": {"ref": 2}, "Slider": {"ref": 3}, "VerText": {"ref": 4}}}],
   "children": [
     {"name": "Root", "id": 1, "active": false, "rect": {},
      "children": [{"name": "Caption", "rect": {}, "components": [{"type": "Text", "id": 2}]},
                   {"name": "Bar", "rect": {}, "components": [{"type": "Image", "id": 3}]}]},
     {"name": "Version", "active": false, "rect": {}, "components": [{"type": "Text", "id": 4}]}]}]})";

// The operations hook, as a script hot-fix of OpsBushManager::Get would give it.
class DiskCheckRecorder : public OpsBush {
 public:
  // Only a reference is kept, so the vector has to outlive every use of the recorder.
  explicit DiskCheckRecorder(std::vector<double>& checks) : checks_(checks) {}
  void CheckGameDiskFull(double mbSize) override { checks_.push_back(mbSize); }

 private:
  std::vector<double>& checks_;
};

}  // namespace

// FixHost creates the table that the others append to, so it has to run first. LuaStart requires
// Table/Hero only when it is called, so the table packs must be loaded by then. A full start
// leaves three entries.
Modules TracingScripts() {
  return {{"FixHost/FixHost", "trace = {'FixHost'}"}, {"main", R"lua(
            trace[#trace + 1] = 'main'
            main = {}
            function main.LuaStart()
              trace[#trace + 1] = 'LuaStart finished=' .. tostring(UILuaLoading.Instance.IsFinishLoading) ..
                                  ' hero=' .. require('Table/Hero').name
            end
          )lua"}};
}

GameStartTest::GameStartTest() {
  RegisterClientTypes();
  ClientBinder();
  Single<GameLua>::clear();
  VersionSilent::clear();
  VersionChecker::clear();
  GameConst::IsUseLuaBundle = true;
  GameConst::IsUseLuaTableBundle = true;
  AnalyticsTools::Hotfix0_Track.Fill(
      [this](AnalyticsTools*, const std::string& name) { tracked.push_back(name); });
  OpsBushManager::Hotfix0_Get.Fill([recorder = std::make_shared<DiskCheckRecorder>(diskChecks)] {
    return std::shared_ptr<OpsBush>(recorder);
  });
  BootStages::SetObserver(&stages);
  engine::Node& node = world().CreateNode("GameLogic");
  logic = node.AddComponent<GameLogic>();
}

GameStartTest::~GameStartTest() {
  // The observer is a member of this fixture and is destroyed after this body, so it is taken out
  // first.
  BootStages::SetObserver(nullptr);
  Single<GameLua>::clear();
  VersionSilent::clear();
  VersionChecker::clear();
}

void GameStartTest::BuildContent(bool withMainScene) {
  if (withMainScene) bundles.Build("res/scenes/main", {{"main", "Scene", kMainScene, ""}});
  bundles.Build("res/shader",
                {{"NewShaderVariants", "ShaderVariantCollection", "ui/default\nui/gray\n", ""}});
  // The manifest comes last because it describes the bundles built before it.
  bundles.Manifest();
}

void GameStartTest::WritePack(const std::string& file, const Modules& modules, bool enciphered,
                              bool downloaded) {
  (downloaded ? data : package).Write(file, base::ToString(PackOf(modules, enciphered)));
}

void GameStartTest::WriteGamePacks() {
  // The script pack is plain and the table packs are enciphered, so a start reads both forms.
  WritePack("res/lua.res", TracingScripts());
  WritePack("res/table/cn.res", {{"Table/Hero", "return {name = 'ash'}"}, {"Table/Item", "return {}"}}, true);
  WritePack("res/table/split_cn.res", {{"Table/Split", "return {}"}}, true);
}

void GameStartTest::ReleaseBackgroundUpdater() {
  // The hook answers in place of the updater, so none has to run. It may be filled before the
  // start or while the start is already waiting.
  VersionSilent::Hotfix0_get_IsInited.Fill([](const VersionSilent*) { return true; });
}

std::vector<std::string> GameStartTest::ScriptTrace() {
  script::LuaState* state = GameLua::Instance().GetLuaEnv();
  // Before the Lua host is set up there is no state; the empty result lets a test poll from the
  // first frame.
  if (state == nullptr) return {};
  return state->GetGlobal<std::vector<std::string>>("trace");
}

bool GameStartTest::ScriptsStarted() {
  const std::vector<std::string> trace = ScriptTrace();
  return trace.size() == 3;
}

std::string GameStartTest::LogText() {
  std::string text;
  for (const base::LogEntry& entry : log().Entries()) text += entry.text + "\n";
  return text;
}

}  // namespace keel::test
