/*
 * Both functions swap the node for its transform and leave the work to ExpandTransform, so a
 * change of behaviour there shows here too. A null node never gets that far: it yields an empty
 * path or a default-built table.
 */
#include "client/ui/ExpandSceneNode.h"

#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ExpandSceneNode, Hotfix0_GetPath);
KEEL_REGISTER_HOTFIX(ExpandSceneNode, Hotfix0_GetLua);

std::string ExpandSceneNode::GetPath(const engine::Node* sceneNode) {
  KEEL_HOTFIX_STATIC(ExpandSceneNode, Hotfix0_GetPath, sceneNode);
  return sceneNode ? ExpandTransform::GetPath(&sceneNode->GetTransform()) : std::string();
}

script::LuaTable ExpandSceneNode::GetLua(const engine::Node* sceneNode) {
  KEEL_HOTFIX_STATIC(ExpandSceneNode, Hotfix0_GetLua, sceneNode);
  return sceneNode ? ExpandTransform::GetLua(&sceneNode->GetTransform()) : script::LuaTable();
}
