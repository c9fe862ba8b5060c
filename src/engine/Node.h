// A node of the scene graph: name, activation, parent and ordered children, its transform and its
// components. Nodes are owned by their parent, or by their scene when they are roots.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class RectTransform;
class Scene;
class Transform;
class World;

class Node : public Object {
 public:
  ~Node() override;

  World& GetWorld() const { return *world_; }
  Scene* GetScene() const { return scene_; }

  // Activation.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy.
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Null parent makes the node a root of its scene. Keeping the world position recomputes the local
  // values so the node stays where it is on screen; otherwise the local values are kept.
  void SetParent(Node* parent, bool keepWorldPosition = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Node& ancestor) const;
  Node& Root();
  // Child lookup by "/"-separated names, first match per level, inactive children included.
  Node* Find(std::string_view path) const;
  // Pre-order walk of this node and its descendants; inactive subtrees are skipped unless asked for.
  void Walk(const std::function<void(Node&)>& visit, bool includeInactive = true);

  // Kept across single-mode scene loads.
  void KeepAcrossSceneLoads();
  bool IsKeptAcrossSceneLoads() const;

  // Transform: every node has one; a rect node has a RectTransform.
  Transform& GetTransform() const;
  RectTransform* GetRect() const;
  bool IsRect() const { return GetRect() != nullptr; }
  // Turns the node's transform into a rect transform, keeping the local values.
  RectTransform& MakeRect();

  // Components.
  template <class T>
  T* AddComponent() {
    T::StaticType();  // a type enters the registry before its first instance exists
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T())));
  }
  // Adds a component by registered short or full type name; null (logged) for an unknown type.
  Component* AddComponent(std::string_view typeName);
  // Null (logged) for an abstract type.
  Component* AddComponent(const ComponentType& type);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }
  // First component whose type is or derives from the named type.
  Component* GetComponent(std::string_view typeName) const;
  Component* GetComponent(const ComponentType& type) const;
  // Components of a type in this subtree, in hierarchy (pre-order) order. A node that carries a
  // component of `stopType` (other than this node) ends the descent into its subtree.
  std::vector<Component*> GetComponentsInChildren(const ComponentType& type, bool includeInactive = false,
                                                  const ComponentType* stopType = nullptr);
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> found;
    for (Component* c : GetComponentsInChildren(T::StaticType(), includeInactive))
      found.push_back(static_cast<T*>(c));
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool IsDestroying() const { return destroying_; }

 private:
  friend class World;
  friend class Scene;

  Node(World& world, std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy();
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<Node> Detach();

  World* world_;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
};

}  // namespace engine
