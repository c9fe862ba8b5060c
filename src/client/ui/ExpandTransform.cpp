#include "client/ui/ExpandTransform.h"

#include <vector>

#include "engine/Node.h"
#include "engine/Transform.h"
#include "script/Class.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ExpandTransform, Hotfix0_GetPath);

std::string ExpandTransform::GetPath(const engine::Transform* transform) {
  KEEL_HOTFIX_STATIC(ExpandTransform, Hotfix0_GetPath, transform);
  if (!transform) return {};
  std::vector<const engine::Node*> chain;
  for (const engine::Node* node = &transform->GetNode(); node; node = node->Parent()) chain.push_back(node);
  std::string path;
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
    if (node != chain.rbegin()) path += '/';
    path += (*node)->Name();
  }
  return path;
}
