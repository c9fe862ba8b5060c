// The reward toast: an item or rune icon, or a hero name in one colour or a two-colour gradient, with a
// count "x" N; it rises to `end` and fades over `duration` like the text toast. Landed toasts are pooled
// and reused first in, first out.
#pragma once

#include <cstdint>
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

class TipsComReward : public engine::Component {
  KEEL_COMPONENT(TipsComReward, engine::Component)

 public:
  // What a reward toast shows; any other type flies the toast without changing its children.
  enum RewardType { kHeroName = 1, kRune = 2, kItem = 3 };

  TipsComReward();
  static void DescribeFields(engine::FieldList& fields);

  // On the host woken last; without one, logged and nothing shown.
  static void Tips(const std::string& picOrheroName, int type, std::uint64_t num, const std::string& path);

  // `path` is the icon's atlas for items and runes, the name's colour for a hero: one hexadecimal colour,
  // or a top and a bottom colour joined by "_".
  void ShowWarn(const std::string& picOrheroName, int type, std::uint64_t num, const std::string& path);
  engine::Node* GetSceneNode();
  void Free(engine::Node* go);

  inline static engine::Ref<TipsComReward> _Instance;
  engine::Ref<engine::Node> tmp;
  engine::Ease ease = engine::Ease::Unset;
  float duration = 2;
  engine::Vector3 end{0, 600, 0};
  std::vector<engine::Ref<engine::Node>> free_list;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TipsComReward*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(TipsComReward*));
  KEEL_HOTFIX_SLOT(Hotfix0_Tips, void(const std::string&, int, std::uint64_t, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_ShowWarn,
                   void(TipsComReward*, const std::string&, int, std::uint64_t, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetSceneNode, engine::Node*(TipsComReward*));
  KEEL_HOTFIX_SLOT(Hotfix0_Free, void(TipsComReward*, engine::Node*));

 protected:
  void OnWake() override;
};

void RegisterTipsComRewardBindings(script::Binder& binder);
