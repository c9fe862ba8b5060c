// A canvas that sorts on its own in the sorting layer "Top" (or another named one) at a fixed plus a
// dynamic order while it is enabled, and at order 0 while it is not.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class UILayerSetting : public engine::Component {
  KEEL_COMPONENT(UILayerSetting, engine::Component)

 public:
  UILayerSetting();
  static void DescribeFields(engine::FieldList& fields);

  // fixSortingOrder + _sortingOrder. Writing stores the dynamic part only; the canvas takes it at the
  // next enable.
  int sortingOrder() const;
  void set_sortingOrder(int value);

  engine::Ref<engine::Canvas> canvas;
  std::string sortingLayerName = "Top";
  int fixSortingOrder = 0;
  int _sortingOrder = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UILayerSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_sortingOrder, int(const UILayerSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_sortingOrder, void(UILayerSetting*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(UILayerSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(UILayerSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(UILayerSetting*));

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
};

void RegisterUILayerSettingBindings(script::Binder& binder);
