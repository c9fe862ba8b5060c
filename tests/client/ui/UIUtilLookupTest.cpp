/*
 * Checks how UIUtil finds nodes and components from a root and a path, and what it logs when
 * something is missing. Most tests make a call, compare its result, then take the error text from
 * the log and compare it in full. Several tables put quiet and logging rows next to each other,
 * which works because taking the error also empties the log. The last part runs three UIUtil calls
 * through their hotfix slots with the shared hook test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "OnlyError.h"
#include "client/ui/BaseCom.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

// A small screen: Canvas/panel/{title (text), icon (image)}, with an inactive "hidden" child under panel.
class UIUtilTest : public ClientTest {
 protected:
  // Each child of panel serves one kind of case: title has the Text that fetches look for, icon
  // lacks one, and hidden shows that lookups reach inactive nodes.
  UIUtilTest() {
    engine::Node& canvas = world().CreateRectNode("Canvas");
    engine::Node& panel = world().CreateRectNode("panel", &canvas);
    world().CreateRectNode("title", &panel).AddComponent<engine::Text>();
    world().CreateRectNode("icon", &panel).AddComponent<engine::Image>();
    world().CreateRectNode("hidden", &panel).SetActive(false);
    root = &canvas.GetTransform();
    panelTf = &panel.GetTransform();
  }

  // Gives the logged error, or an empty string when there was none, and leaves the log empty. The
  // tables depend on that: a quiet row straight after a logging row must see nothing.
  std::string OnlyError() { return TakeOnlyError(log()); }

  engine::Transform* root = nullptr;
  engine::Transform* panelTf = nullptr;
};

// The flag btip silences a missing child but not a null root, which is logged either way. An empty
// path means the root itself, so callers can pass a node directly.
TEST_F(UIUtilTest, FindTransformFindsOrLogsWithTheTracebackLast) {
  struct Case {
    const char* name;
    bool nullRoot;
    std::string path;
    bool btip;
    const char* found;  // node name, or null
    std::string message;
  };
  const std::vector<Case> cases = {
      {"child", false, "panel/title", true, "title", ""},
      {"inactive child", false, "panel/hidden", true, "hidden", ""},
      {"empty path is the root", false, "", true, "Canvas", ""},
      {"missing, told", false, "panel/nope", true, nullptr,
       "UIUtil.FindTransform tf is null, root = Canvas path = \"panel/nope\" \n"},
      {"missing, quiet", false, "panel/nope", false, nullptr, ""},
      {"null root logs even when quiet", true, "a/b", false, nullptr,
       "UIUtil.FindTransform root is null, path = \"a/b\" \n"},
  };
  for (const Case& c : cases) {
    engine::Transform* got = UIUtil::FindTransform(c.nullRoot ? nullptr : root, c.path, c.btip);
    // Null results are turned into the word "null" on both sides, because a std::string must not
    // be built from a null pointer.
    EXPECT_EQ(got ? got->GetNode().Name() : std::string("null"), c.found ? std::string(c.found) : "null")
        << c.name;
    EXPECT_EQ(OnlyError(), c.message) << c.name;
  }
}

// One failure must give one line. When the path is missing, the lookup has already logged, so the
// fetch does not add its own line about the component. With autoadd the component is created on
// the node found, here on an inactive one, and nothing is logged.
TEST_F(UIUtilTest, TypedFetchLogsOnceForWhatIsMissing) {
  struct Case {
    const char* name;
    bool nullNode;
    std::string path;
    bool autoadd;
    bool found;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"found", false, "panel/title", false, true, ""},
      {"null node", true, "panel/title", false, false,
       "UIUtil.GetComponent transform is null, Component:engine.UI.Text, path:panel/title \n"},
      {"missing path: only the lookup's line", false, "panel/gone", false, false,
       "UIUtil.FindTransform tf is null, root = Canvas path = \"panel/gone\" \n"},
      {"missing component", false, "panel/icon", false, false,
       "Component 《 engine.UI.Text 》 is not find, tf path = Canvas/panel/icon\n"},
      {"added when asked", false, "panel/hidden", true, true, ""},
  };
  for (const Case& c : cases) {
    // The Text type reaches the messages as engine.UI.Text, so the expected lines depend on the
    // registered type name and not on the C++ one.
    auto* text = UIUtil::GetComponent<engine::Text>(c.nullNode ? nullptr : root, c.path, c.autoadd);
    EXPECT_EQ(text != nullptr, c.found) << c.name;
    EXPECT_EQ(OnlyError(), c.message) << c.name;
  }
}

// Short and full type names both work. Unlike the typed fetch, this overload says nothing when the
// node exists but lacks the component; a null transform is still logged.
TEST_F(UIUtilTest, FetchByNameIsQuietAboutAMissingComponent) {
  EXPECT_NE(UIUtil::GetComponent(root, "Text", "panel/title"), nullptr);
  EXPECT_NE(UIUtil::GetComponent(root, "engine.UI.Text", "panel/title"), nullptr);
  EXPECT_EQ(UIUtil::GetComponent(root, "Text", "panel/icon"), nullptr);
  EXPECT_EQ(OnlyError(), "");
  // With the last argument true, the missing component is created from its name alone, and the
  // returned type confirms which one it was.
  engine::Component* added = UIUtil::GetComponent(root, "engine.UI.CanvasGroup", "panel/icon", true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetType().fullName, "engine.UI.CanvasGroup");
  EXPECT_EQ(UIUtil::GetComponent(nullptr, "Text", ""), nullptr);
  EXPECT_EQ(OnlyError(), "UIUtil.GetComponent transform is null, ComponentName:Text\n");
}

TEST_F(UIUtilTest, ComponentsOfTheNodeItselfOrAnEmptyAnswer) {
  engine::Node& icon = *root->GetNode().Find("panel/icon");
  // The fixture already gave icon one Image, so this second one makes the expected count 2.
  icon.AddComponent<engine::Image>();
  EXPECT_EQ(UIUtil::GetComponents<engine::Image>(root, "panel/icon").size(), 2u);
  // A child of panel has an Image but panel itself has none. The empty answer shows that the
  // search does not go down the tree.
  EXPECT_TRUE(UIUtil::GetComponents<engine::Image>(root, "panel").empty());
  EXPECT_EQ(OnlyError(), "Components 《 engine.UI.Image 》 is not find, tf path = Canvas/panel\n");
}

// Canvases sit on panel, on nested and on below, which is a child of nested. Without a stop type
// all three are collected.
TEST_F(UIUtilTest, CollectingStopsAtTheStopTypeRootIncluded) {
  engine::Node& panel = panelTf->GetNode();
  panel.AddComponent<engine::Canvas>();
  engine::Node& nested = world().CreateRectNode("nested", &panel);
  nested.AddComponent<engine::Canvas>();
  nested.AddComponent<engine::Image>();  // the stop type here
  world().CreateRectNode("below", &nested).AddComponent<engine::Canvas>();

  std::vector<engine::Canvas*> canvases;
  UIUtil::GetAllComponent<engine::Canvas>(root, &canvases);
  EXPECT_EQ(canvases.size(), 3u);

  canvases.clear();
  // With Image as the stop type, nested is dropped together with its own canvas and everything
  // under it, which leaves panel's canvas alone.
  UIUtil::GetAllComponent<engine::Canvas, engine::Image>(root, &canvases);
  ASSERT_EQ(canvases.size(), 1u);
  EXPECT_EQ(canvases[0]->GetNode().Name(), "panel");

  canvases.clear();
  // The stop test covers the starting node too, so starting at nested collects nothing.
  UIUtil::GetAllComponent<engine::Canvas, engine::Image>(&nested.GetTransform(), &canvases);
  EXPECT_TRUE(canvases.empty());
  // A null root or a null output list is accepted without a log line, unlike in the fetches above.
  UIUtil::GetAllComponent<engine::Canvas>(nullptr, &canvases);
  UIUtil::GetAllComponent<engine::Canvas>(root, nullptr);
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(UIUtilTest, NamesAndPaths) {
  EXPECT_EQ(UIUtil::GetName(root, "panel/icon"), "icon");
  EXPECT_EQ(UIUtil::GetName(root, "x"), "");
  // Emptied so that the zero count at the end covers just the calls below, which must stay quiet
  // for null and missing nodes alike.
  log().Clear();
  EXPECT_EQ(UIUtil::GetObjectName(nullptr), "");
  EXPECT_EQ(UIUtil::GetPath(UIUtil::FindTransform(root, "panel/title", true)), "Canvas/panel/title");
  EXPECT_TRUE(UIUtil::HaveTransform(root, "panel/hidden"));
  EXPECT_FALSE(UIUtil::HaveTransform(root, "panel/x"));
  EXPECT_FALSE(UIUtil::HaveTransform(nullptr, "panel"));
  EXPECT_EQ(UIUtil::FindSceneNode(root, "panel", true), &panelTf->GetNode());
  EXPECT_EQ(ErrorCount(), 0u);
}

// The two setters fill separate places on the same component: one stores an id with a callback
// that takes it, the other a callback without arguments. A single CallBack then runs both, and
// setting the second must not remove the first.
TEST_F(UIUtilTest, BaseComCallbacksGoToTheFirstBaseCom) {
  engine::Node& node = world().CreateRectNode("timer", &panelTf->GetNode());
  auto* com = node.AddComponent<BaseCom>();
  int got = 0;
  bool plain = false;
  UIUtil::SetICallBack(
      root, 7, [&](int id) { got = id; }, "panel/timer");
  UIUtil::SetNullCallBack(
      root, [&] { plain = true; }, "panel/timer");
  com->CallBack();
  EXPECT_EQ(got, 7);
  EXPECT_TRUE(plain);
  EXPECT_EQ(com->id, 7);
  // The icon has no BaseCom, and the setter logs that instead of adding one.
  UIUtil::SetITCallBack(root, 3, nullptr, "panel/icon");
  EXPECT_EQ(OnlyError(), "Component 《 BaseCom 》 is not find, tf path = Canvas/panel/icon\n");
}

// The value given for each slot differs from what the call gives by itself: the length of "ab" is
// 2, not 42, and "abc" cut to 1 is "a", not "cut". A match therefore shows that the slot answered.
INSTANTIATE_TEST_SUITE_P(
    UIUtilSlots, HotfixHookTest,
    ::testing::Values(HookCase{"UIUtil", "__Hotfix0_GetStrLen", 42,
                               Returns<int>([] { return UIUtil::GetStrLen("ab"); })},
                      HookCase{"UIUtil", "__Hotfix0_GetLimitStr", std::string("cut"),
                               Returns<std::string>([] { return UIUtil::GetLimitStr("abc", 1); })},
                      HookCase{"UIUtil", "__Hotfix2_GetComponent", static_cast<engine::Component*>(nullptr),
                               Returns<engine::Component*>([] {
                                 // The node does carry an Image, so an ordinary fetch would find
                                 // it and a null answer must come from the slot. The lambda has no
                                 // fixture to use, so it takes the world from World::Current.
                                 engine::Node& node = engine::World::Current().CreateRectNode("n");
                                 node.AddComponent<engine::Image>();
                                 return UIUtil::GetComponent(&node.GetTransform(), "Image", "", false);
                               })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
