/*
 * Walks the subtree from the component's own node and swaps the material of each graphic it meets,
 * then hides or shows the listed nodes. Apply and Revert share one recursive walk and differ in
 * the isRevert flag passed down through it. Earlier materials are not recorded: Revert assigns
 * fixed ones, so a graphic that had its own material before Apply does not get it back.
 */
#include "client/ui/MaterialSetter.h"

#include <algorithm>

#include "client/ui/UIUtil.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(MaterialSetter, "MaterialSetter")
KEEL_REGISTER_HOTFIX(MaterialSetter, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(MaterialSetter, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(MaterialSetter, Hotfix0_Apply);
KEEL_REGISTER_HOTFIX(MaterialSetter, Hotfix0_Revert);
KEEL_REGISTER_HOTFIX(MaterialSetter, Hotfix0_SetMaterial);
KEEL_REGISTER_HOTFIX(MaterialSetter, Hotfix0__SetMaterial);
KEEL_REGISTER_HOTFIX(MaterialSetter, Hotfix0_SetTransformGraphic);
KEEL_REGISTER_HOTFIX(MaterialSetter, Hotfix0_IsValid);

namespace {

bool Lists(const std::vector<engine::Ref<engine::Transform>>& list, const engine::Transform* node) {
  // Compares by identity, so listing a node does not list its children; they are spared because
  // the walk stops at their parent.
  return std::any_of(list.begin(), list.end(),
                     [&](const engine::Ref<engine::Transform>& t) { return t.Get() == node; });
}

void ShowHidden(const std::vector<engine::Ref<engine::Transform>>& list, bool show) {
  for (const engine::Ref<engine::Transform>& node : list) {
    // Entries whose node is gone are skipped, and so are nodes already in the wanted state.
    // Showing does not consult an earlier state: a listed node that was inactive before Apply is
    // active after Revert.
    if (node && node->GetNode().ActiveSelf() != show) node->GetNode().SetActive(show);
  }
}

}  // namespace

MaterialSetter::MaterialSetter() {
  KEEL_HOTFIX_CTOR(MaterialSetter, c_Hotfix0_ctor);
}

void MaterialSetter::DescribeFields(engine::FieldList& fields) {
  fields.Add("material", &MaterialSetter::material)
      .Add("outlineMat", &MaterialSetter::outlineMat)
      .Add("IgnoreTransforms", &MaterialSetter::IgnoreTransforms)
      .Add("ApplyHideTransforms", &MaterialSetter::ApplyHideTransforms);
}

void MaterialSetter::OnWake() {
  KEEL_HOTFIX(MaterialSetter, Hotfix0_OnWake);
  // Only blanks are filled, so materials configured on the component win. The shared dark
  // materials are read once, here, so they must be set before this component wakes.
  if (!material) material = UIUtil::mat_dark;
  if (!outlineMat) outlineMat = UIUtil::mat_outline_dark;
}

void MaterialSetter::Apply() {
  KEEL_HOTFIX(MaterialSetter, Hotfix0_Apply);
  SetMaterial(false);
  ShowHidden(ApplyHideTransforms, false);
}

void MaterialSetter::Revert() {
  KEEL_HOTFIX(MaterialSetter, Hotfix0_Revert);
  SetMaterial(true);
  ShowHidden(ApplyHideTransforms, true);
}

void MaterialSetter::SetMaterial(bool isRevert) {
  KEEL_HOTFIX(MaterialSetter, Hotfix0_SetMaterial, isRevert);
  _SetMaterial(&GetTransform(), isRevert);
}

void MaterialSetter::_SetMaterial(engine::Transform* parent, bool isRevert) {
  KEEL_HOTFIX(MaterialSetter, Hotfix0__SetMaterial, parent, isRevert);
  // Returning before the recursion is what keeps the whole subtree of a listed node unchanged. If
  // the component's own node is listed, no material changes at all.
  if (!parent || !IsValid(parent)) return;
  SetTransformGraphic(parent, isRevert);
  engine::Node& node = parent->GetNode();
  // Inactive children are visited as well, since nothing here tests their state.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) _SetMaterial(&node.Child(i)->GetTransform(), isRevert);
}

bool MaterialSetter::IsValid(engine::Transform* trans) {
  KEEL_HOTFIX(MaterialSetter, Hotfix0_IsValid, trans);
  return !Lists(IgnoreTransforms, trans) && !Lists(ApplyHideTransforms, trans);
}

void MaterialSetter::SetTransformGraphic(engine::Transform* trans, bool isRevert) {
  KEEL_HOTFIX(MaterialSetter, Hotfix0_SetTransformGraphic, trans, isRevert);
  if (!trans) return;
  // This method does not ask IsValid, so calling it directly changes a listed node too.
  engine::Graphic* graphic = trans->GetNode().GetComponent<engine::Graphic>();
  if (!graphic) return;
  const bool outlined = trans->GetNode().GetComponent<engine::Outline>() != nullptr;
  if (isRevert) {
    // An empty reference selects the graphic's default material. The outline material is read from
    // UIUtil at each revert, unlike the dark pair, which was fixed on waking.
    graphic->SetMaterial(outlined ? UIUtil::mat_outline : engine::Ref<engine::Material>());
  } else {
    graphic->SetMaterial(outlined ? outlineMat : material);
  }
}
