/*
 * Shows a loading bar while script modules are prepared in batches spread over frames. Open resets
 * the display and starts IE_LoadTables, which reads the table pack, walks a list of the module
 * names through Prepare and then adds the split pack. UpdateProgress feeds the caption, the bar
 * and the stored value together, and _isFinishLoading turns true as the routine's last act. The
 * scene references are tested before use, so a screen lacking one still runs the routine.
 */
#include "client/boot/UILuaLoading.h"

#include <algorithm>
#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/lua/GameLua.h"
#include "client/update/VersionChecker.h"
#include "engine/Fields.h"
#include "script/Error.h"
#include "script/LuaFunction.h"
#include "script/LuaState.h"

KEEL_REGISTER_COMPONENT(UILuaLoading, "UILuaLoading")

namespace {

constexpr const char* kDomain = "UILuaLoading";

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->GetNode().SetActive(shown);
}

// A prefix test: "Table/Item" passes, "UI/Table/Item" does not.
bool IsTableModule(const std::string& name) {
  return name.starts_with("Table/") || name.starts_with("table/");
}

}  // namespace

void UILuaLoading::DescribeFields(engine::FieldList& fields) {
  fields.Add("TextProg", &UILuaLoading::TextProg);
  fields.Add("UIRoot", &UILuaLoading::UIRoot);
  fields.Add("Slider", &UILuaLoading::Slider);
  fields.Add("VerText", &UILuaLoading::VerText);
}

void UILuaLoading::OnWake() {
  _instance = this;
}

void UILuaLoading::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void UILuaLoading::Open() {
  if (VerText) VerText->SetText(VersionChecker::Instance()->GetFullVersionAndBuildForUI());
  SetShown(VerText, true);
  if (UIRoot) UIRoot->SetActive(true);
  if (Slider) Slider->SetFillAmount(0);
  if (TextProg) TextProg->SetText(std::string());
  // Cleared before the routine starts, so a second opening does not show the earlier one's end.
  _isFinishLoading = false;
  StartRoutine(IE_LoadTables());
}

void UILuaLoading::UpdateProgress(float f) {
  if (TextProg) TextProg->SetText(base::Format("Loading...{0:P}", f));
  _progress = f;
  if (Slider) Slider->SetFillAmount(f);
}

void UILuaLoading::Hide() {
  SetUIShow(false);
}

void UILuaLoading::SetUIShow(bool isShow) {
  SetShown(VerText, isShow);
  if (UIRoot) UIRoot->SetActive(isShow);
}

engine::Routine UILuaLoading::IE_LoadTables() {
  UpdateProgress(0);
  // The script host is read afresh after every wait: a restart may replace it in between.
  auto tables = std::make_shared<ScriptPackFile::Outcome>();
  co_await ReadPack(ScriptPackFile::TablePack(), tables);
  // False adds the tables to the modules already held instead of emptying the dictionaries.
  if (tables->bytes) GameLua::Instance().InputBytes(tables->bytes, false);

  std::vector<std::string> names;
  // The names are copied because Prepare may take entries out of lua_dict while the loop runs.
  for (const auto& entry : GameLua::Instance().lua_dict) names.push_back(entry.first);
  totalLuaCount = static_cast<std::int32_t>(names.size());
  hasLoadLuaCount = 0;
  while (hasLoadLuaCount < totalLuaCount) {
    // With 250 modules the batches end at 100, 200 and 250, and the bar shows 0.32, 0.64 and 0.8.
    // With none the loop is skipped, and with it a division by zero.
    const std::int32_t batchEnd = std::min(hasLoadLuaCount + kModulesPerFrame, totalLuaCount);
    for (; hasLoadLuaCount < batchEnd; ++hasLoadLuaCount)
      Prepare(names[static_cast<std::size_t>(hasLoadLuaCount)]);
    UpdateProgress(0.8f * static_cast<float>(hasLoadLuaCount) / static_cast<float>(totalLuaCount));
    co_await engine::NextFrame();
  }

  auto split = std::make_shared<ScriptPackFile::Outcome>();
  co_await ReadPack(ScriptPackFile::SplitTablePack(), split);
  UpdateProgress(0.9f);
  co_await engine::NextFrame();
  if (split->bytes) GameLua::Instance().InputBytes(split->bytes, false);

  UpdateProgress(1);
  co_await engine::WaitSeconds(kFinishDelaySeconds);
  _isFinishLoading = true;
}

engine::Routine UILuaLoading::ReadPack(std::string pack, std::shared_ptr<ScriptPackFile::Outcome> outcome) {
  co_await ScriptPackFile::IE_Read(std::move(pack), outcome);
  if (!outcome->bytes) base::Log::Error(kDomain, "加载{0}，发生错误：{1}", outcome->uri, outcome->error);
}

void UILuaLoading::Prepare(const std::string& name) {
  GameLua& host = GameLua::Instance();
  // A module an earlier table required on its own is no longer held, and needs nothing more.
  if (!host.lua_dict.contains(name)) return;
  // Done for every module still held; requiring ahead is the optional step after it.
  host.RemoveChunkLayer(name);
  if (!GameConst::isPreRequireLuaTable || !IsTableModule(name)) return;
  script::LuaState* state = host.GetLuaEnv();
  if (state == nullptr) {
    base::Log::Error(kDomain, "Prepare: {0} is not required ahead: there is no Lua state", name);
    return;
  }
  // The name travels as a value: pasted into a chunk, a quote in it would change the code.
  try {
    state->GetGlobal<script::LuaFunction>("require").Call(name);
  } catch (const script::Error& e) {
    // A failing table is logged and the batch goes on with the next name.
    base::Log::Error(kDomain, "Prepare: requiring {0} failed: {1}", name, e.what());
  }
}
