#include "script/EngineBindings.h"

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "script/Class.h"

namespace script {

void RegisterEngineBindings(Binder& binder) {
  using engine::Component;
  using engine::Node;
  using engine::Object;

  Class<Object>(binder, "engine.Object")
      .Property("name", &Object::Name, &Object::SetName)
      .Method("GetInstanceID", &Object::InstanceId);

  Class<Node>(binder, "engine.Node")
      .Base<Object>()
      .Property("activeSelf", &Node::ActiveSelf)
      .Property("activeInHierarchy", &Node::ActiveInHierarchy)
      .Method("SetActive", &Node::SetActive)
      .Property("parent", &Node::Parent)
      .Method("SetParent", [](Node& node, Node* parent) { node.SetParent(parent); })
      .Method("SetParent", &Node::SetParent)
      .Property("childCount", &Node::ChildCount)
      .Method("GetChild", &Node::Child)
      .Method("Find", &Node::Find)
      .Method("GetSiblingIndex", &Node::SiblingIndex)
      .Method("SetSiblingIndex", &Node::SetSiblingIndex)
      .Method("SetAsFirstSibling", &Node::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Node::SetAsLastSibling)
      .Property("transform", &Node::GetTransform)
      .Method("GetComponent", static_cast<Component* (Node::*)(std::string_view) const>(&Node::GetComponent))
      .Method("AddComponent", static_cast<Component* (Node::*)(std::string_view)>(&Node::AddComponent));

  Class<Component>(binder, "engine.Component")
      .Base<Object>()
      .Property("node", &Component::GetNode)
      .Property("transform", &Component::GetTransform)
      .Property("enabled", &Component::Enabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled);

  Class<engine::Transform>(binder, "engine.Transform").Base<Component>();
  Class<engine::RectTransform>(binder, "engine.RectTransform").Base<engine::Transform>();
}

}  // namespace script
