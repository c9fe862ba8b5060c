/*
 * Makes both param classes available to the scripts, which can construct them, fill in the actions
 * and settings, and hand them to a component that relays its events. The life-cycle methods are
 * bound too, so a script can also drive a param directly.
 */
#include <memory>

#include "client/ui/BehaviourParam.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterBehaviourParamBindings(script::Binder& binder) {
  script::Class<BehaviourParam>(binder, "BehaviourParam")
      .Constructor<>()
      .Field("valid", &BehaviourParam::valid)
      .Field("awake_action", &BehaviourParam::awake_action)
      .Field("start_action", &BehaviourParam::start_action)
      .Field("enable_action", &BehaviourParam::enable_action)
      .Field("disable_action", &BehaviourParam::disable_action)
      .Field("update_action", &BehaviourParam::update_action)
      .Field("destroy_action", &BehaviourParam::destroy_action)
      .Method("Awake", &BehaviourParam::Awake)
      .Method("Start", &BehaviourParam::Start)
      .Method("OnEnable", &BehaviourParam::OnEnable)
      .Method("OnDisable", &BehaviourParam::OnDisable)
      .Method("Update", &BehaviourParam::Update)
      .Method("OnDestroy", &BehaviourParam::OnDestroy);
  // The base binding supplies the actions and valid. The ease travels as the number of its
  // engine::Ease value, and the cast back does not check the range. The tweener can only be read,
  // and each read gives a new copy of the handle: one fetched before the next OnEnable does not
  // turn into the handle of the new move.
  script::Class<MoveTargetParam>(binder, "MoveTargetParam")
      .Base<BehaviourParam>()
      .Constructor<>()
      .Field("A", &MoveTargetParam::A)
      .Field("B", &MoveTargetParam::B)
      .Field("delay_time", &MoveTargetParam::delay_time)
      .Field("duration", &MoveTargetParam::duration)
      .Property(
          "ease", [](const MoveTargetParam& p) { return static_cast<int>(p.ease); },
          [](MoveTargetParam& p, int ease) { p.ease = static_cast<engine::Ease>(ease); })
      .Field("need_init", &MoveTargetParam::need_init)
      .Field("init_pos", &MoveTargetParam::init_pos)
      .Field("is_ui", &MoveTargetParam::is_ui)
      .Property("tweener",
                [](const MoveTargetParam& p) { return std::make_shared<engine::TweenHandle>(p.tweener); });
}
