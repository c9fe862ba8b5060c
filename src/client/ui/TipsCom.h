// The floating text toast: each toast rises to `end` and fades over `duration`, many at once; landed
// toasts are pooled and reused first in, first out.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class TipsCom : public engine::Component {
  KEEL_COMPONENT(TipsCom, engine::Component)

 public:
  TipsCom();
  static void DescribeFields(engine::FieldList& fields);

  // On the host woken last; without one, logged and nothing shown.
  static void Tips(const std::string& tips);
  // Returns every shown toast to the pool (their tweens are expected to be killed already).
  static void Dispose();

  void ShowWarn(const std::string& tips);
  engine::Node* GetSceneNode();
  void Free(engine::Node* go);

  inline static engine::Ref<TipsCom> _Instance;
  engine::Ref<engine::Node> tmp;
  engine::Ease ease = engine::Ease::Unset;
  float duration = 2;
  engine::Vector3 end{0, 600, 0};
  std::vector<engine::Ref<engine::Node>> free_list;
  std::vector<engine::Ref<engine::Node>> all;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TipsCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(TipsCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_Tips, void(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void());
  KEEL_HOTFIX_SLOT(Hotfix0_ShowWarn, void(TipsCom*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetSceneNode, engine::Node*(TipsCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_Free, void(TipsCom*, engine::Node*));

 protected:
  void OnWake() override;
};

void RegisterTipsComBindings(script::Binder& binder);
