/*
 * Opens the reward toast to scripts, with no Dispose counterpart to the text toast's. RewardType
 * is not registered here, so scripts pass the type as a plain number: 1 hero name, 2 rune, 3 item.
 */
#include "client/ui/TipsComReward.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterTipsComRewardBindings(script::Binder& binder) {
  using T = TipsComReward;
  script::Class<T>(binder, "TipsComReward")
      .Base<engine::Component>()
      .StaticField("_Instance", &T::_Instance)
      .StaticFunction("Tips", &T::Tips)
      .Method("ShowWarn", &T::ShowWarn)
      .Method("GetSceneNode", &T::GetSceneNode)
      .Method("Free", &T::Free)
      .Field("tmp", &T::tmp)
      .Field("ease", &T::ease)
      .Field("duration", &T::duration)
      .Field("end", &T::end)
      .Field("free_list", &T::free_list);
}
