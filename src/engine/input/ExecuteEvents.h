// Sends one pointer event to the components of a node that handle it, or to the nearest node at or above
// a node that has such a component. Only components that are active and enabled take events; a handler
// that throws is logged and the others still run.
#pragma once

#include <vector>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

namespace ExecuteEvents {

// Whether a component of the node takes events of interface H.
template <class H>
bool CanHandle(const Node& node) {
  for (const auto& component : node.Components()) {
    if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component.get())) return true;
  }
  return false;
}

// The nearest node, from `node` up its ancestors, with a component that takes H; null when none does.
template <class H>
Node* GetEventHandler(Node* node) {
  for (Node* at = node; at; at = at->Parent()) {
    if (!at->IsDestroying() && CanHandle<H>(*at)) return at;
  }
  return nullptr;
}

// Calls `send` on every component of the node that takes H, in component order. The components are
// collected first, so a handler may destroy its node or add components. Says whether any took it.
template <class H, class Send>
bool Execute(Node* node, Send&& send) {
  if (!node || node->IsDestroying()) return false;
  std::vector<Ref<Component>> takers;
  for (const auto& component : node->Components()) {
    if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component.get()))
      takers.emplace_back(component.get());
  }
  for (const Ref<Component>& taker : takers) {
    Component* component = taker.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    base::CallLogged(
        "ExecuteEvents", [&] { send(*dynamic_cast<H*>(component)); },
        [&] { return component->GetType().name + " of node '" + component->GetNode().Name() + "'"; });
  }
  return !takers.empty();
}

// Execute on the nearest handler at or above `node`; that handler's node, or null when there is none.
template <class H, class Send>
Node* ExecuteHierarchy(Node* node, Send&& send) {
  Node* handler = GetEventHandler<H>(node);
  if (handler) Execute<H>(handler, std::forward<Send>(send));
  return handler;
}

}  // namespace ExecuteEvents

}  // namespace engine
