/*
 * Builds and edits the scene tree and tells components when their node becomes active or inactive.
 * A placed node is owned by one list, its parent's children_ or its scene's roots_, and SetParent
 * and KeepAcrossSceneLoads move it through Detach, which hands ownership to the caller. Activation
 * flows downwards: SetActive and SetParent end in UpdateActiveInHierarchy, which combines the
 * node's own flag with its parent's state, notifies the components and recurses. Component slot 0
 * holds the transform from construction on.
 */
#include "engine/Node.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

// The new node has no scene yet and activeInHierarchy_ starts false, so no component callback runs
// here. The transform goes in first because GetTransform reads slot 0.
Node::Node(World& world, std::string name) : world_(&world) {
  SetName(std::move(name));
  auto transform = std::make_unique<Transform>();
  transform->node_ = this;
  components_.push_back(std::move(transform));
}

Node::~Node() = default;

Transform& Node::GetTransform() const {
  return static_cast<Transform&>(*components_.front());
}

RectTransform* Node::GetRect() const {
  return dynamic_cast<RectTransform*>(components_.front().get());
}

RectTransform& Node::MakeRect() {
  if (RectTransform* rect = GetRect()) return *rect;
  auto rect = std::make_unique<RectTransform>();
  Component& plain = *components_.front();
  // The node has to be set before AdoptValues, which reaches the parent rectangle through it.
  rect->node_ = this;
  rect->AdoptValues(GetTransform());
  // The lifecycle flags carry over, so the replacement stands at the same point of its life as the
  // transform it replaces.
  rect->woken_ = plain.woken_;
  rect->enableDelivered_ = plain.enableDelivered_;
  rect->started_ = plain.started_;
  world_->Register(*rect);
  // The plain transform's place in the start queue goes with it.
  if (rect->enableDelivered_ && !rect->started_) world_->QueueStart(*rect);
  world_->Unlist(plain);
  plain.Unanchor();
  // Bury takes the old transform and leaves slot 0 null until the next line fills it; GetTransform
  // must not be called in between.
  world_->Bury(std::move(components_.front()));
  components_.front() = std::move(rect);
  return *GetRect();
}

// --- activation -------------------------------------------------------------------------------------

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
}

// An unchanged result ends the recursion. For example, a child that is switched off itself stays
// inactive when its parent is switched on, and nothing below it is notified.
void Node::UpdateActiveInHierarchy() {
  const bool active = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  // Callbacks may add or remove components and children: walk by index and re-check the state.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
    Component& c = *components_[i];
    if (active) {
      c.DeliverWake();
      // The wake callback may have disabled the component or deactivated the node, so both are
      // checked after it.
      if (c.enabled_ && activeInHierarchy_) c.DeliverEnable();
    } else {
      c.DeliverDisable();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy();
}

// --- hierarchy --------------------------------------------------------------------------------------

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

Node& Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

// Takes the node out of its owner's list; dropping the returned pointer destroys the node. scene_
// is left as it was, so SetParent and KeepAcrossSceneLoads set it once the node is in its new
// list.
std::unique_ptr<Node> Node::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // IsChildOf starts at the parent, so the node itself needs its own test. A cycle would make
  // walks up the parents endless.
  if (parent == this || (parent && parent->IsChildOf(*this))) {
    base::Log::Error("Node", "Cannot parent node '" + Name() + "' under itself or one of its descendants");
    return;
  }
  Transform& transform = GetTransform();
  // World values are read before Detach, while the old parent chain they depend on is still in
  // place.
  const Vector3 position = transform.Position();
  const Quaternion rotation = transform.Rotation();
  const Vector3 scale = transform.LossyScale();

  Scene* scene = parent ? parent->scene_ : scene_;
  std::unique_ptr<Node> self = Detach();
  if (parent) {
    parent->children_.push_back(std::move(self));
    parent_ = parent;
  } else {
    scene->roots_.push_back(std::move(self));
  }
  SetSceneRecursive(scene);

  if (keepWorldPosition) {
    Transform* parentTransform = parent ? &parent->GetTransform() : nullptr;
    const Vector3 parentScale = parentTransform ? parentTransform->LossyScale() : Vector3::One();
    transform.SetRotation(rotation);
    // A world scale of 6 under a parent scale of 2 becomes a local scale of 3.
    transform.SetLocalScale(SafeDivide(scale, parentScale));
    transform.SetPosition(position);
  }
  // Runs last so that callbacks see the new parent, scene and placement.
  UpdateActiveInHierarchy();
}

int Node::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int current = SiblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  // Out-of-range indices go to the nearest end. The target is the final index, counted after
  // removal: moving A to 2 in A B C D first leaves B C D, and the insert gives B C A D.
  const int target = std::clamp(index, 0, last);
  if (current == target) return;
  std::unique_ptr<Node> self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + target, std::move(self));
}

void Node::SetAsLastSibling() {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  size_t start = 0;
  // "a/b" looks up a, then b below it. The <= lets a trailing slash yield one last empty name to
  // match. A level without a match sets current to null, which ends the loop and is returned.
  while (current && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const Node* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->Name() == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(current);
}

void Node::Walk(const std::function<void(Node&)>& visit, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy_) return;
  visit(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit, includeInactive);
}

// Moves the whole tree the node is in, since scenes list only roots. Detach finds the root through
// its old scene_, so the scene is changed after the move.
void Node::KeepAcrossSceneLoads() {
  Node& root = Root();
  Scene& kept = world_->KeptScene();
  if (root.scene_ == &kept) return;
  std::unique_ptr<Node> self = root.Detach();
  kept.roots_.push_back(std::move(self));
  root.SetSceneRecursive(&kept);
}

bool Node::IsKeptAcrossSceneLoads() const {
  return scene_ == &world_->KeptScene();
}

// --- components -------------------------------------------------------------------------------------

Component* Node::Attach(std::unique_ptr<Component> component) {
  // Returning null also destroys the rejected component, which this call owns.
  if (destroying_) {
    base::Log::Error("Node", "Cannot add a component to node '" + Name() + "' while it is being destroyed");
    return nullptr;
  }
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  world_->Register(*c);
  if (activeInHierarchy_) {
    c->DeliverWake();
    if (c->enabled_ && activeInHierarchy_) c->DeliverEnable();
  }
  return c;
}

Component* Node::AddComponent(std::string_view typeName) {
  const ComponentType* type = TypeRegistry::Instance().Find(typeName);
  if (!type) {
    base::Log::Error("Node", "Cannot add component '" + std::string(typeName) + "' to node '" + Name() +
                                 "': no such type");
    return nullptr;
  }
  return AddComponent(*type);
}

Component* Node::AddComponent(const ComponentType& type) {
  if (!type.create) {
    base::Log::Error("Node", "Cannot add component '" + type.fullName + "' to node '" + Name() +
                                 "': the type is abstract");
    return nullptr;
  }
  return Attach(type.create());
}

Component* Node::GetComponent(const ComponentType& type) const {
  for (const auto& c : components_) {
    if (c->GetType().IsA(type)) return c.get();
  }
  return nullptr;
}

Component* Node::GetComponent(std::string_view typeName) const {
  const ComponentType* type = TypeRegistry::Instance().Find(typeName);
  return type ? GetComponent(*type) : nullptr;
}

std::vector<Component*> Node::GetComponentsInChildren(const ComponentType& type, bool includeInactive,
                                                      const ComponentType* stopType) {
  std::vector<Component*> found;
  std::function<void(Node&, bool)> descend = [&](Node& node, bool isStart) {
    if (!includeInactive && !node.activeInHierarchy_) return;
    // The starting node is exempt, so a search begun on a node that has stopType still covers it.
    // Another such node is skipped with its own components and its subtree.
    if (!isStart && stopType && node.GetComponent(*stopType)) return;
    for (const auto& c : node.components_) {
      if (c->GetType().IsA(type)) found.push_back(c.get());
    }
    for (size_t i = 0; i < node.children_.size(); ++i) descend(*node.children_[i], false);
  };
  descend(*this, true);
  return found;
}

}  // namespace engine
