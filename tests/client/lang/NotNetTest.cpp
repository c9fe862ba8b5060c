/*
 * Checks the no-network dialog from C++: which texts it shows per language, what its two buttons
 * do, and what remains once it is destroyed. The fixture builds the node tree by hand and wires it
 * into the NotNet component, and the tests then go through the static NotNet::Show and real button
 * clicks. The component sits on a holder node outside the dialog's own tree, so either can go
 * without the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/lang/LanguageUtil.h"
#include "client/lang/NotNet.h"
#include "engine/ui/Canvas.h"

namespace keel::test {
namespace {

// canvas > dialog (root, four texts, two buttons), as the boot scene lays it out.
class NotNetTest : public ClientTest {
 protected:
  NotNetTest() {
    canvas.AddComponent<engine::Canvas>();
    dialog = holder.AddComponent<NotNet>();
    dialog->root = &root;
    for (int i = 0; i < 4; ++i) {
      texts.push_back(world().CreateRectNode("text" + std::to_string(i), &root).AddComponent<engine::Text>());
      dialog->list_text.emplace_back(texts.back());
    }
    quit = world().CreateRectNode("quit", &root).AddComponent<engine::Button>();
    retry = world().CreateRectNode("retry", &root).AddComponent<engine::Button>();
    dialog->button1 = retry;
    dialog->button2 = quit;
    // The root starts hidden, so finding it active later proves that Show did it. The frame runs
    // only after the fields are filled.
    root.SetActive(false);
    Step();
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (const engine::Text* text : texts) shown.push_back(text->GetText());
    return shown;
  }

  // Members are initialised in the order they are declared: canvas must stay above root, which
  // takes it as its parent.
  engine::Node& canvas = world().CreateRectNode("canvas");
  engine::Node& holder = world().CreateNode("NotNet");
  engine::Node& root = world().CreateRectNode("dialog", &canvas);
  NotNet* dialog = nullptr;
  std::vector<engine::Text*> texts;
  engine::Button* quit = nullptr;
  engine::Button* retry = nullptr;
};

struct TextsCase {
  const char* language;
  std::vector<std::string> expected;
};

void PrintTo(const TextsCase& c, std::ostream* os) {
  *os << c.language;
}

class NotNetLanguageTest : public NotNetTest, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(NotNetLanguageTest, ShowFillsTheTextsOfTheCurrentLanguage) {
  LanguageUtil::_cur_language = GetParam().language;
  LanguageUtil::is_init = true;
  NotNet::Show();
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(Shown(), GetParam().expected);
}

// Shared by en and Russian, since this dialog falls back to English for Russian. The texts are
// compared character for character.
const std::vector<std::string> kEnglish = {
    "Tips", "There is currently no network connection, please connect to the network and try again!", "Quit",
    "Try Aagin"};

INSTANTIATE_TEST_SUITE_P(
    Languages, NotNetLanguageTest,
    ::testing::Values(TextsCase{"cn", {"提示", "网络连接失败，请检查网络后再重试!", "退出", "重试"}},
                      TextsCase{"en", kEnglish},
                      TextsCase{"vn",
                                {"Thông báo", "Hiện tại không kết nối mạng, thử lại sau khi kết nối mạng",
                                 "Rời", "thử lại"}},
                      TextsCase{"tc", {"提示", "網路連接失敗，請檢查網路後再重試!", "退出", "重試"}},
                      TextsCase{"Russian", kEnglish}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(NotNetTest, ButtonsHideTheDialogAndQuit) {
  NotNet::Show();
  ASSERT_TRUE(root.ActiveSelf());
  EXPECT_TRUE(retry->Click());
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_FALSE(world().App().QuitRequested());

  // The retry click hid the root that holds both buttons, so the dialog is shown again before quit
  // is clicked.
  NotNet::Show();
  EXPECT_TRUE(quit->Click());
  EXPECT_TRUE(world().App().QuitRequested());
}

TEST_F(NotNetTest, ShowDoesNothingOnceTheDialogIsDestroyed) {
  // Only the holder goes. The root hangs below the canvas and survives, which lets the test see
  // that Show leaves it hidden and its texts empty.
  world().DestroyImmediate(holder);
  EXPECT_EQ(NotNet::Instance(), nullptr);
  NotNet::Show();
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_EQ(texts[0]->GetText(), "");

  // The buttons outlive the dialog; clicking them no longer reaches it.
  root.SetActive(true);
  EXPECT_TRUE(retry->Click());
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(ErrorCount(), 0u);
}

}  // namespace
}  // namespace keel::test
