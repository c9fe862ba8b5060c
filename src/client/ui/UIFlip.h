// A mesh effect that mirrors a graphic's vertices about the centre of its rect, horizontally,
// vertically or both.
#pragma once

#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/BaseMeshEffect.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class UIFlip : public engine::BaseMeshEffect {
  KEEL_COMPONENT(UIFlip, engine::BaseMeshEffect)

 public:
  UIFlip();
  static void DescribeFields(engine::FieldList& fields);

  void ModifyMesh(engine::VertexHelper& vh) override;
  // Writing marks the graphic's vertices for rebuilding.
  bool Horizontal() const;
  void SetHorizontal(bool value);
  bool Vertical() const;
  void SetVertical(bool value);

  bool _horizontal = false;
  bool _vertical = false;
  engine::Ref<engine::RectTransform> _rectTransform;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIFlip*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(UIFlip*));
  KEEL_HOTFIX_SLOT(Hotfix0_ModifyMesh, void(UIFlip*, engine::VertexHelper&));
  KEEL_HOTFIX_SLOT(Hotfix0_get_Horizontal, bool(const UIFlip*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_Horizontal, void(UIFlip*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_get_Vertical, bool(const UIFlip*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_Vertical, void(UIFlip*, bool));

 protected:
  void OnWake() override;

 private:
  void Rebuild();
};

void RegisterUIFlipBindings(script::Binder& binder);
