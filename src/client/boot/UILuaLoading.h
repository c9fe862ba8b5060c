// The loading screen of the main scene and the routine behind it that readies the script host's modules
// before main.LuaStart: it adds the table pack "res/table/cn", takes every module held (the Lua pack's
// leftovers and the tables) out of the chunk layer 100 per frame, requiring the "Table/" modules when the
// configuration asks for it, then adds the split table pack "res/table/split_cn", whose modules keep their
// chunk layer until required. A table pack that cannot be read is logged and skipped. Progress: 0 to 0.8
// over the modules, 0.9 after the split pack, 1 at the end, then 0.3 s until IsFinishLoading.
//
// A scene component; the one that woke last is Instance, cleared when it is destroyed. No hot-fix slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/lua/ScriptPackFile.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class UILuaLoading : public engine::Component {
  KEEL_COMPONENT(UILuaLoading, engine::Component)

 public:
  static constexpr std::int32_t kModulesPerFrame = 100;
  static constexpr double kFinishDelaySeconds = 0.3;

  static void DescribeFields(engine::FieldList& fields);

  static UILuaLoading* Instance() { return _instance.Get(); }

  // Shows the screen with the version caption, progress 0 and no caption, and starts the routine.
  void Open();
  // Caption "Loading...{0:P}" in the current culture; the bar's fill and Progress follow.
  void UpdateProgress(float f);
  void Hide();
  void SetUIShow(bool isShow);

  float Progress() const { return _progress; }
  bool IsFinishLoading() const { return _isFinishLoading; }

  engine::Ref<engine::Text> TextProg;
  engine::Ref<engine::Node> UIRoot;
  engine::Ref<engine::Image> Slider;
  engine::Ref<engine::Text> VerText;
  std::int32_t totalLuaCount = 0;
  std::int32_t hasLoadLuaCount = 0;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  engine::Routine IE_LoadTables();
  // Reads a table pack; one that cannot be read is logged.
  static engine::Routine ReadPack(std::string pack, std::shared_ptr<ScriptPackFile::Outcome> outcome);
  static void Prepare(const std::string& name);

  float _progress = 0;
  bool _isFinishLoading = false;

  inline static engine::Ref<UILuaLoading> _instance;
};

void RegisterUILuaLoadingBindings(script::Binder& binder);
