/*
 * Exposes the material switch to scripts. Apply and Revert are the complete operations;
 * SetMaterial and the methods under it change materials without hiding or showing the nodes in
 * ApplyHideTransforms, so a script using them handles those nodes itself.
 */
#include "client/ui/MaterialSetter.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterMaterialSetterBindings(script::Binder& binder) {
  using M = MaterialSetter;
  script::Class<M>(binder, "MaterialSetter")
      .Base<engine::Component>()
      .Field("material", &M::material)
      .Field("outlineMat", &M::outlineMat)
      .Field("IgnoreTransforms", &M::IgnoreTransforms)
      .Field("ApplyHideTransforms", &M::ApplyHideTransforms)
      .Method("Apply", &M::Apply)
      .Method("Revert", &M::Revert)
      .Method("SetMaterial", &M::SetMaterial)
      .Method("_SetMaterial", &M::_SetMaterial)
      .Method("SetTransformGraphic", &M::SetTransformGraphic)
      .Method("IsValid", &M::IsValid);
}
