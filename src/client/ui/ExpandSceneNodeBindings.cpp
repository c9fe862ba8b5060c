/*
 * Makes both node shortcuts callable from scripts as static functions, with no instance needed.
 */
#include "client/ui/ExpandSceneNode.h"
#include "engine/Node.h"
#include "script/Class.h"

void RegisterExpandSceneNodeBindings(script::Binder& binder) {
  script::Class<ExpandSceneNode>(binder, "ExpandSceneNode")
      .StaticFunction("GetPath", &ExpandSceneNode::GetPath)
      .StaticFunction("GetLua", &ExpandSceneNode::GetLua);
}
