// Plain life-cycle relays held by a component: BehaviourParam raises the script action of each call its
// owner relays; MoveTargetParam moves node A onto node B's world position when enabled and puts A back
// when disabled.
#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class BehaviourParam {
 public:
  BehaviourParam();
  virtual ~BehaviourParam() = default;

  virtual void Awake();
  virtual void Start();
  virtual void OnEnable();
  virtual void OnDisable();
  virtual void Update();
  virtual void OnDestroy();

  bool valid = true;
  std::function<void()> awake_action;
  std::function<void()> start_action;
  std::function<void()> enable_action;
  std::function<void()> disable_action;
  std::function<void()> update_action;
  std::function<void()> destroy_action;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(BehaviourParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_Awake, void(BehaviourParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_Start, void(BehaviourParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(BehaviourParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(BehaviourParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_Update, void(BehaviourParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(BehaviourParam*));

 protected:
  static void Raise(const std::function<void()>& action) {
    if (action) action();
  }
};

class MoveTargetParam : public BehaviourParam {
 public:
  MoveTargetParam();

  // Kills a running move; when valid with A and B, moves A to B's world position now, then the action.
  void OnEnable() override;
  // Kills a running move; when valid with A, puts A back at init_pos (with need_init), then the action.
  void OnDisable() override;

  engine::Ref<engine::Transform> A;
  engine::Ref<engine::Transform> B;
  float delay_time = 0;
  float duration = 0;
  engine::Ease ease = engine::kDefaultEase;
  bool need_init = true;
  engine::Vector3 init_pos;
  bool is_ui = true;
  engine::TweenHandle tweener;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(MoveTargetParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(MoveTargetParam*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(MoveTargetParam*));
};

void RegisterBehaviourParamBindings(script::Binder& binder);
