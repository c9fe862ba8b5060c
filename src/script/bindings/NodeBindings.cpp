/*
 * Registers Node with the script binder as engine.Node on top of Object: its active state, its
 * place in the tree, and its components.
 */
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterNodeBindings(Binder& binder) {
  using engine::Component;
  using engine::Node;
  // SetParent is registered twice because a member pointer carries no default arguments: the
  // lambda gives the one-argument form, the pointer the full one. GetComponent and AddComponent
  // need the casts to pick the overload that takes a type name as text.
  Class<Node>(binder, "engine.Node")
      .Base<engine::Object>()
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
}

}  // namespace script
