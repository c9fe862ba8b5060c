// Named colour presets for its node's graphic, switched by name.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ColorStatus : public engine::Component {
  KEEL_COMPONENT(ColorStatus, engine::Component)

 public:
  struct StatusInfo {
    std::string status;
    engine::Color color;
    static void DescribeFields(engine::RecordFields<StatusInfo>& fields);
  };

  ColorStatus();
  static void DescribeFields(engine::FieldList& fields);

  // Every entry of that name colours the graphic, in list order; no match changes nothing.
  void SetStatus(const std::string& status);
  // Appends an entry named "" with the graphic's colour.
  void SaveCurStatus();
  engine::Graphic* graphic();

  std::vector<StatusInfo> statusList;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ColorStatus*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetStatus, void(ColorStatus*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SaveCurStatus, void(ColorStatus*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_graphic, engine::Graphic*(ColorStatus*));

 private:
  engine::Ref<engine::Graphic> _graphic;
};

void RegisterColorStatusBindings(script::Binder& binder);
