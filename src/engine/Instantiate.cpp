/*
 * Copies a template or a live node and places the result under a parent. A template is built
 * afresh by its own Build, and the first root is returned. A live node is copied in two passes:
 * CopyShape makes the nodes and components below a holder and records each original with its copy,
 * then the field lists fill the recorded pairs. Only after that is the finished tree placed.
 */
#include "engine/Instantiate.h"

#include <string_view>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/DormantBuild.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

World& WorldFor(Node* parent) {
  return parent ? parent->GetWorld() : World::Current();
}

// Makes the copy of `original` under `parent` with its transform and components, recording every pair;
// fields come later, once every copy exists to be referred to.
Node& CopyShape(const Node& original, Node& parent, RefRemap& remap,
                std::vector<std::pair<const Component*, Component*>>& pairs) {
  Node& copy = original.GetWorld().CreateNode(original.Name(), &parent);
  copy.SetActive(original.ActiveSelf());
  if (const RectTransform* rect = original.GetRect()) {
    RectTransform& to = copy.MakeRect();
    RectValues::Of(*rect).ApplyTo(to);
    to.SetLocalRotation(rect->LocalRotation());  // exact, where the values hold Euler angles
  } else {
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
  }
  remap.Add(original, copy);
  // Taken after the rect branch, so the map holds the transform the copy ended up with.
  remap.Add(original.GetTransform(), copy.GetTransform());
  const auto& components = original.Components();
  // Component 0 is the transform, already set and mapped above.
  for (size_t i = 1; i < components.size(); ++i) {
    const Component& from = *components[i];
    Component* to = copy.AddComponent(from.GetType());
    // A component that could not be added gets no pair and no mapping.
    if (!to) continue;
    to->SetEnabled(from.Enabled());
    remap.Add(from, *to);
    pairs.emplace_back(&from, to);
  }
  for (size_t i = 0; i < original.ChildCount(); ++i) CopyShape(*original.Child(i), copy, remap, pairs);
  return copy;
}

}  // namespace

Node* Instantiate(const Template& content, Node* parent) {
  // A code template passes whatever its root count, so the count is checked again after the build.
  if (!content.IsCode() && content.Roots().size() != 1) {
    base::Log::Error("Instantiate", "Cannot instantiate '" + content.Name() +
                                        "': a template has one root, this one has " +
                                        std::to_string(content.Roots().size()));
    return nullptr;
  }
  std::vector<Node*> roots = content.Build(WorldFor(parent), parent, kCloneSuffix);
  if (roots.empty()) return nullptr;
  if (roots.size() > 1) {
    base::Log::Error("Instantiate", "Instantiating '" + content.Name() + "' made " +
                                        std::to_string(roots.size()) + " roots; the first is the copy");
  }
  return roots.front();
}

Node* Instantiate(const Node& original, Node* parent) {
  DormantBuild build(original.GetWorld());
  RefRemap remap;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Building under the holder keeps the recursion out of its own copy, even when parent lies
  // inside original.
  Node& copy = CopyShape(original, build.Holder(), remap, pairs);
  // Copy first duplicates a reference as it is, then swaps it through remap, so the map must
  // already be complete: a field may point to a node copied later.
  for (const auto& [from, to] : pairs) from->GetType().fields->Copy(*from, *to, remap);
  std::vector<Node*> placed = build.Place({Ref<Node>(copy)}, parent, kCloneSuffix);
  return placed.empty() ? nullptr : placed.front();
}

}  // namespace engine
