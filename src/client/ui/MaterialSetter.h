// Turns a whole panel dark (unavailable) and back: every graphic of its subtree takes a dark material
// (another one for outlined graphics) while listed nodes hide; ignored and hidden nodes keep their
// subtrees as they are.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/assets/Material.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class MaterialSetter : public engine::Component {
  KEEL_COMPONENT(MaterialSetter, engine::Component)

 public:
  MaterialSetter();
  static void DescribeFields(engine::FieldList& fields);

  void Apply();
  // Gives back the default material, or UIUtil::mat_outline on outlined graphics.
  void Revert();
  void SetMaterial(bool isRevert);
  void _SetMaterial(engine::Transform* parent, bool isRevert);
  void SetTransformGraphic(engine::Transform* trans, bool isRevert);
  // False for a node listed in IgnoreTransforms or ApplyHideTransforms.
  bool IsValid(engine::Transform* trans);

  engine::Ref<engine::Material> material;
  engine::Ref<engine::Material> outlineMat;
  std::vector<engine::Ref<engine::Transform>> IgnoreTransforms;
  std::vector<engine::Ref<engine::Transform>> ApplyHideTransforms;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(MaterialSetter*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(MaterialSetter*));
  KEEL_HOTFIX_SLOT(Hotfix0_Apply, void(MaterialSetter*));
  KEEL_HOTFIX_SLOT(Hotfix0_Revert, void(MaterialSetter*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetMaterial, void(MaterialSetter*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0__SetMaterial, void(MaterialSetter*, engine::Transform*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTransformGraphic, void(MaterialSetter*, engine::Transform*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_IsValid, bool(MaterialSetter*, engine::Transform*));

 protected:
  void OnWake() override;
};

void RegisterMaterialSetterBindings(script::Binder& binder);
