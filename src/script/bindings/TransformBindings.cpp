/*
 * Binds the transform to scripts: positions, scales, angles and space conversions go straight to
 * the C++ members, while most hierarchy calls step from the transform to its node and back. The
 * parent property has a getter only, so a script changes the parent through SetParent, whose two
 * overloads differ in the worldPositionStays flag. Child and sibling indices pass through
 * unchanged, with no shift to Lua's habit of counting from 1.
 */
#include <cstddef>
#include <string_view>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

namespace {
// A null node becomes a null transform, so GetChild and Find can pass on a node lookup that found
// nothing without dereferencing it.
engine::Transform* TransformOf(engine::Node* node) {
  return node ? &node->GetTransform() : nullptr;
}
}  // namespace

void RegisterTransformBindings(Binder& binder) {
  using engine::Transform;
  using engine::Vector3;
  // The hierarchy members answer in transforms, as scripts that walk the hierarchy through transforms
  // expect; they act on the transform's node.
  Class<Transform>(binder, "engine.Transform")
      .Base<engine::Component>()
      .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
      .Property("lossyScale", &Transform::LossyScale)
      .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property(
          "eulerAngles", &Transform::EulerAngles,
          [](Transform& t, const Vector3& degrees) { t.SetRotation(engine::Quaternion::Euler(degrees)); })
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Method("TransformDirection", &Transform::TransformDirection)
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
      .Property("parent", &Transform::ParentTransform)
      .Method("SetParent",
              [](Transform& t, Transform* parent) {
                // A null parent transform has no node to ask for, so it is handed on as a null
                // node; the two-argument form leaves the position rule to the default of
                // Node::SetParent.
                t.GetNode().SetParent(parent ? &parent->GetNode() : nullptr);
              })
      .Method("SetParent",
              [](Transform& t, Transform* parent, bool worldPositionStays) {
                t.GetNode().SetParent(parent ? &parent->GetNode() : nullptr, worldPositionStays);
              })
      .Property("childCount", [](const Transform& t) { return t.GetNode().ChildCount(); })
      .Method("GetChild",
              [](const Transform& t, std::size_t index) { return TransformOf(t.GetNode().Child(index)); })
      .Method("Find",
              [](const Transform& t, std::string_view path) { return TransformOf(t.GetNode().Find(path)); })
      .Method("GetSiblingIndex", [](const Transform& t) { return t.GetNode().SiblingIndex(); })
      .Method("SetSiblingIndex", [](Transform& t, int index) { t.GetNode().SetSiblingIndex(index); })
      .Method("SetAsFirstSibling", [](Transform& t) { t.GetNode().SetAsFirstSibling(); })
      .Method("SetAsLastSibling", [](Transform& t) { t.GetNode().SetAsLastSibling(); });
}

}  // namespace script
