// Named anchored-position presets for its rect, switched at once or with a tween of the local position.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/math/Vector3.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIPosStatus : public engine::Component {
  KEEL_COMPONENT(UIPosStatus, engine::Component)

 public:
  struct StatusInfo {
    std::string status;
    // SetStatus uses x and y; AnimToStatus hands over z as well.
    engine::Vector3 position;
    static void DescribeFields(engine::RecordFields<StatusInfo>& fields);
  };

  UIPosStatus();
  // Lists `statusList` for the engine's field system; StatusInfo describes its own members the
  // same way.
  static void DescribeFields(engine::FieldList& fields);

  // The first entry of that name, or zero.
  engine::Vector3 GetStatusData(const std::string& status);
  void SetStatus(const std::string& status);
  void AnimToStatus(const std::string& status, float duration);
  void SaveCurStatus();

  // Order matters when names repeat, since lookup stops at the first match.
  std::vector<StatusInfo> statusList;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIPosStatus*));
  // Slots for member functions take the object as a pointer first, then the method's own
  // parameters, so the two lists change together.
  KEEL_HOTFIX_SLOT(Hotfix0_GetStatusData, engine::Vector3(UIPosStatus*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetStatus, void(UIPosStatus*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_AnimToStatus, void(UIPosStatus*, const std::string&, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SaveCurStatus, void(UIPosStatus*));

 private:
  // Gives the node's rect, making one if the node has none.
  engine::RectTransform& Rect();
};

void RegisterUIPosStatusBindings(script::Binder& binder);
