// The script side of the two scrollers' shared members: the layer record, and the scroller's layers,
// speeds and run, declared once for both.
#pragma once

#include <memory>
#include <vector>

#include "client/battle/detail/ScrollLayers.h"
#include "engine/Component.h"
#include "script/Class.h"

namespace battle::detail {

template <class Layer>
void BindScrollLayer(script::Binder& binder, const char* name) {
  script::Class<Layer>(binder, name)
      .template Constructor<>()
      .Field("target", &Layer::target)
      .Field("speed", &Layer::speed)
      .Field("is_win", &Layer::is_win)
      .Field("end_left", &Layer::end_left)
      .Field("begin_left", &Layer::begin_left)
      .Field("end_right", &Layer::end_right)
      .Field("begin_right", &Layer::begin_right);
}

// `list` reads as copies of the layers and is replaced as a whole by assignment.
template <class Scroller>
script::Class<Scroller>& BindScroller(script::Class<Scroller>& cls) {
  using Layer = typename Scroller::BatBgCom;
  return cls.template Base<engine::Component>()
      .Property(
          "list", [](const Scroller& scroller) { return SharedCopies(scroller.list); },
          [](Scroller& scroller, std::vector<std::shared_ptr<Layer>> layers) {
            scroller.list = Values(layers);
          })
      .Field("speed", &Scroller::speed)
      .Field("win_speed", &Scroller::win_speed)
      .Field("is_left", &Scroller::is_left)
      .Field("end_time", &Scroller::end_time)
      .Method("Run", &Scroller::Run)
      .Method("RunTime", &Scroller::RunTime);
}

}  // namespace battle::detail
