// Named size presets for its rect (width and height, or one of them), kept on the current anchors.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/RectTransform.h"
#include "engine/math/Vector2.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UISizeStatus : public engine::Component {
  KEEL_COMPONENT(UISizeStatus, engine::Component)

 public:
  enum class StatusType { Size = 0, Width = 1, Height = 2 };
  struct StatusInfo {
    std::string status;
    StatusType type = StatusType::Size;
    engine::Vector2 size;
    static void DescribeFields(engine::RecordFields<StatusInfo>& fields);
  };

  UISizeStatus();
  static void DescribeFields(engine::FieldList& fields);

  // Every entry of that name, in list order; no match changes nothing.
  void SetStatus(const std::string& status);
  // Appends a Size entry named "" with the current width and height.
  void SaveCurStatus();

  std::vector<StatusInfo> statusList;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UISizeStatus*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetStatus, void(UISizeStatus*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SaveCurStatus, void(UISizeStatus*));

 private:
  engine::RectTransform& Rect();
};

void RegisterUISizeStatusBindings(script::Binder& binder);
