// The UIResCom a loaded resource goes through: the one on the node of the component it fills, added when
// missing. Each component's node holds its own requests, so loads for two children never overtake each
// other.
#pragma once

#include "client/resources/UIResCom.h"
#include "client/ui/UIUtil.h"
#include "engine/Component.h"

namespace ui_detail {

inline UIResCom* HolderOf(engine::Component& component) {
  return UIUtil::GetComponent<UIResCom>(&component.GetTransform(), {}, true);
}

}  // namespace ui_detail
