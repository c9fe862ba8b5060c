/*
 * Checks the UIUtil helpers that find a CloneCom by path and have it build a row of items. The
 * fixture wires one CloneCom, and its recorders turn callbacks into strings that a table of cases
 * compares. A second table covers a missing component, path or node, where one error line is
 * expected and no item.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/CloneCom.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

// Canvas/row holds a CloneCom building items from "item" under "list"; Canvas/plain has none.
class UIUtilCloneRowsTest : public ClientTest {
 protected:
  // The row is inactive while parent and template_ are assigned, so the CloneCom becomes active
  // only when fully wired. Root is the canvas, so the tests reach the component with the path
  // "row".
  UIUtilCloneRowsTest() {
    engine::Node& canvas = world().CreateRectNode("Canvas");
    engine::Node& row = world().CreateRectNode("row", &canvas);
    world().CreateRectNode("plain", &canvas);
    row.SetActive(false);
    clone = row.AddComponent<CloneCom>();
    list = &world().CreateRectNode("list", &row);
    clone->parent = &list->GetTransform();
    clone->template_ = &world().CreateRectNode("item", &row);
    row.SetActive(true);
    root = &canvas.GetTransform();
  }

  // Writes the item's node name and the number it was given. "2=2" therefore shows that the second
  // item is named after its number and that numbering starts at 1.
  DelegateIntTransform Recorder() {
    return [this](int number, engine::Transform* item) {
      calls.push_back(item->GetNode().Name() + "=" + std::to_string(number));
    };
  }
  // Writes the id given at registration before the item number, so id 7 with two items yields
  // "7:1" and "7:2".
  DelegateIntIntTransform IdRecorder() {
    return [this](int id, int number, engine::Transform*) {
      calls.push_back(std::to_string(id) + ":" + std::to_string(number));
    };
  }

  engine::Transform* root = nullptr;
  CloneCom* clone = nullptr;
  engine::Node* list = nullptr;
  // Filled by both recorders through the captured fixture; it has to be cleared between cases.
  std::vector<std::string> calls;
};

TEST_F(UIUtilCloneRowsTest, RowsAreBuiltAndCalledBackThroughTheRowsCloneCom) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> calls;
    // Children under list after the call, which can exceed the number of callbacks because surplus
    // items are kept.
    std::size_t items;
  };
  // The cases share one list that does not shrink, so their order matters: a case that builds
  // three items cannot come before one that expects two.
  const std::vector<Case> cases = {
      {"set the callback, then clone",
       [this] {
         UIUtil::CloneComSetFun(root, Recorder(), "row");
         UIUtil::CloneComClone(root, 2, "row");
       },
       {"1=1", "2=2"},
       2},
      {"set the id callback with its id",
       [this] {
         UIUtil::CloneComSetFunId(root, 7, IdRecorder(), "row");
         UIUtil::CloneComClone(root, 2, "row");
       },
       {"7:1", "7:2"},
       2},
      {"use sets the callback and clones in one call",
       [this] { UIUtil::UseCloneCom(root, 3, Recorder(), "row"); },
       {"1=1", "2=2", "3=3"},
       3},
      {"a shorter row reuses the items",
       [this] {
         // Builds three items with no callback, so nothing is recorded. The second call asks for
         // one: only "1=1" is recorded, yet all three children remain.
         UIUtil::UseCloneCom(root, 3, nullptr, "row");
         UIUtil::UseCloneCom(root, 1, Recorder(), "row");
       },
       {"1=1"},
       3},
  };
  for (const Case& c : cases) {
    // A callback set by the previous case would otherwise still sit on the component when the next
    // one clones.
    clone->fun = nullptr;
    clone->funid = nullptr;
    calls.clear();
    c.call();
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(list->ChildCount(), c.items) << c.name;
    EXPECT_EQ(ErrorCount(), 0u) << c.name;
  }
}

TEST_F(UIUtilCloneRowsTest, AMissingCloneComOrPathIsLoggedOnceAndNothingIsBuilt) {
  // The path in the line starts at the canvas, although the call passes only "plain" relative to
  // root.
  const std::string noCom = "Component 《 CloneCom 》 is not find, tf path = Canvas/plain\n";
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"CloneComSetFun", [this] { UIUtil::CloneComSetFun(root, Recorder(), "plain"); }, noCom},
      {"CloneComSetFunId", [this] { UIUtil::CloneComSetFunId(root, 1, IdRecorder(), "plain"); }, noCom},
      {"CloneComClone", [this] { UIUtil::CloneComClone(root, 2, "plain"); }, noCom},
      {"UseCloneCom", [this] { UIUtil::UseCloneCom(root, 2, Recorder(), "plain"); }, noCom},
      {"missing path", [this] { UIUtil::UseCloneCom(root, 2, Recorder(), "nowhere"); },
       "UIUtil.FindTransform tf is null, root = Canvas path = \"nowhere\" \n"},
      {"null node", [] { UIUtil::CloneComClone(nullptr, 2, ""); },
       "UIUtil.GetComponent transform is null, Component:CloneCom, path: \n"},
  };
  for (const Case& c : cases) {
    // Makes the count below apply to this call alone. A count of exactly one also shows that a
    // failed path lookup is not followed by a second line about the component.
    log().Clear();
    c.call();
    EXPECT_EQ(ErrorCount(), 1u) << c.name;
    EXPECT_TRUE(Logged(base::LogLevel::Error, c.message)) << c.name;
  }
  // Checked after the whole table, so an item or callback from any of the refused calls would show
  // here.
  EXPECT_EQ(list->ChildCount(), 0u);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace keel::test
