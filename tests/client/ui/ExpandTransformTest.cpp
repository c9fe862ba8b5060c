/*
 * Checks that a transform's path is the names of its ancestors and itself joined with slashes,
 * from the scene root down. A null transform gives an empty string. The last block feeds the same
 * function to the shared hotfix hook test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "engine/Transform.h"

namespace keel::test {
namespace {

using ExpandTransformTest = ClientTest;

TEST_F(ExpandTransformTest, PathRunsFromTheSceneRoot) {
  engine::Node& root = world().CreateNode("Canvas");
  engine::Node& panel = world().CreateNode("panel", &root);
  engine::Node& button = world().CreateNode("button", &panel);
  engine::Node& unnamed = world().CreateNode("", &root);
  engine::Node& under = world().CreateNode("label", &unnamed);
  struct Case {
    const engine::Node* node;
    std::string path;
  };
  // A node with an empty name still takes its place in the path, which leaves two slashes in a row
  // in "Canvas//label".
  const std::vector<Case> cases = {
      {&root, "Canvas"},
      {&button, "Canvas/panel/button"},
      {&under, "Canvas//label"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandTransform::GetPath(&c.node->GetTransform()), c.path);
  EXPECT_EQ(ExpandTransform::GetPath(nullptr), "");

  // Once detached, the button is a root itself, so the path follows the current parent and is not
  // remembered.
  button.SetParent(nullptr);
  EXPECT_EQ(ExpandTransform::GetPath(&button.GetTransform()), "button");
}

INSTANTIATE_TEST_SUITE_P(ExpandTransformSlots, HotfixHookTest,
                         ::testing::Values(HookCase{"ExpandTransform", "__Hotfix0_GetPath",
                                                    std::string("fixed"), Returns<std::string>([] {
                                                      // Unhooked, this root node would give "n", so
                                                      // "fixed" cannot be mistaken for the ordinary
                                                      // result.
                                                      engine::Node& node =
                                                          engine::World::Current().CreateNode("n");
                                                      return ExpandTransform::GetPath(&node.GetTransform());
                                                    })}),
                         HookCaseName);

}  // namespace
}  // namespace keel::test
