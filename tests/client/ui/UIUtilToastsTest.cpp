/*
 * Checks that the static UIUtil calls for toasts, the wait indicator and the touch mask reach the
 * host components in the scene, and that they log an error when there is no host. The fixture
 * builds a toast host and an overlay host. The test then runs one table of calls twice: first with
 * both hosts present, looking at what each call shows, then with the hosts destroyed, looking at
 * the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ClientStatics.h"
#include "client/lang/LanguageUtil.h"
#include "client/ui/TipsCom.h"
#include "client/ui/UIComUtil.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

// The scene's toast host (with its template) and overlay host (wait indicator and touch mask).
class UIUtilToastsTest : public ClientTest {
 protected:
  UIUtilToastsTest() {
    engine::Node& tmp = world().CreateRectNode("tip");
    tmp.AddComponent<engine::CanvasGroup>();
    world().CreateRectNode("content", &tmp).AddComponent<engine::Text>();
    tmp.SetActive(false);
    // The host is inactive while the component is added, so tmp is already set when the host is
    // activated. The overlay host below is built in the same order.
    tipsHost = &world().CreateRectNode("TipsCom");
    tipsHost->SetActive(false);
    tips = tipsHost->AddComponent<TipsCom>();
    tips->tmp = &tmp;
    tipsHost->SetActive(true);

    overlayHost = &world().CreateNode("UIComUtil");
    overlayHost->SetActive(false);
    overlays = overlayHost->AddComponent<UIComUtil>();
    overlays->wait_go_in = &world().CreateNode("wait", overlayHost);
    overlays->even_root = &world().CreateNode("mask", overlayHost);
    overlays->wait_go_in->SetActive(false);
    overlays->even_root->SetActive(false);
    overlayHost->SetActive(true);
    LanguageUtil::language_dict = std::unordered_map<std::string, std::string>{{"saved", "Saved!"}};
  }
  // Dispose is static, so this also works after a test has destroyed tipsHost and left the tips
  // pointer dangling.
  ~UIUtilToastsTest() override { TipsCom::Dispose(); }

  // Reads the text of the last entry in tips->all, or gives an empty string when there is none. It
  // goes through tips, so the toast host must still exist.
  std::string LastToast() const {
    if (tips->all.empty()) return "";
    return tips->all.back()->Find("content")->GetComponent<engine::Text>()->GetText();
  }

  engine::Node* tipsHost = nullptr;
  TipsCom* tips = nullptr;
  engine::Node* overlayHost = nullptr;
  UIComUtil* overlays = nullptr;
};

TEST_F(UIUtilToastsTest, EachShortcutReachesItsHostOrIsLoggedWithoutOne) {
  struct ToastCase {
    const char* name;
    std::function<void()> call;
    std::function<bool()> shows;  // what the call shows with its host there
    const char* withoutHost;      // what it logs without
  };
  const std::vector<ToastCase> cases = {
      {"Tips", [] { UIUtil::Tips("hello"); }, [this] { return LastToast() == "hello"; },
       "Tips: there is no TipsCom in the scene to show \"hello\""},
      {"TipsK shows the translation", [] { UIUtil::TipsK("saved"); },
       [this] { return LastToast() == "Saved!"; },
       "Tips: there is no TipsCom in the scene to show \"Saved!\""},
      {"Wait holds the indicator", [] { UIUtil::Wait(true, "loading"); },
       [this] { return overlays->wait_go_in->ActiveSelf() && overlays->RefCount == 1; },
       "Wait: there is no UIComUtil in the scene"},
      {"SetEven false holds the touch mask", [] { UIUtil::SetEven(false); },
       [this] { return overlays->even_root->ActiveSelf(); }, "SetEven: there is no UIComUtil in the scene"},
  };
  for (const ToastCase& c : cases) {
    // Each call is checked before the next one, because LastToast sees just the newest toast.
    c.call();
    EXPECT_TRUE(c.shows()) << c.name;
  }
  EXPECT_EQ(ErrorCount(), 0u);

  // Both hosts are gone before the next call, without a frame in between. From here tips and
  // overlays dangle, so the second loop uses the calls and the log but not shows.
  world().DestroyImmediate(*tipsHost);
  world().DestroyImmediate(*overlayHost);
  for (const ToastCase& c : cases) {
    log().Clear();
    c.call();
    EXPECT_TRUE(Logged(base::LogLevel::Error, c.withoutHost)) << c.name;
  }
}

}  // namespace
}  // namespace keel::test
