/*
 * Drives LanguageUtil, LanguageText and NotNet through their Lua bindings and compares what
 * scripts read back with what the C++ side holds. Run executes statements, while Show evaluates an
 * expression and gives its value, or the error it raised, as text. The current language is static
 * state shared by both sides, so the tests set it before reading texts that depend on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientLuaTest.h"
#include "client/lang/LanguageUtil.h"
#include "client/lang/NotNet.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

class LocalisationBindingsTest : public ClientLuaTest {
 protected:
  LocalisationBindingsTest() { LanguageUtil::is_init = true; }
};

TEST_F(LocalisationBindingsTest, ScriptsChooseOneOfTheFiveLanguages) {
  Run("LanguageUtil.cur_language = 'vn'");
  EXPECT_EQ(LanguageUtil::cur_type, LANGUAGE_TYPE::vn);
  EXPECT_EQ(Show("{LanguageUtil.cur_language, LanguageUtil.cur_type == LanguageUtil.LANGUAGE_TYPE.vn}"),
            R"({[1]="vn",[2]=true})");

  // An assignment is a statement, so it is wrapped in a function called on the spot to fit where
  // Show expects an expression. The refused code must leave the earlier choice, vn, in place.
  EXPECT_EQ(Show("(function() LanguageUtil.cur_language = 'de' end)()"),
            "error: test:1: LanguageUtil.cur_language: 'de' is not a language code");
  EXPECT_EQ(LanguageUtil::cur_language(), "vn");

  // Writing _cur_language directly skips the check on language codes. SetLanguageCode then turns
  // the unknown name into en, code 2.
  Run("LanguageUtil._cur_language = 'Klingon'; LanguageUtil.SetLanguageCode()");
  EXPECT_EQ(Show("{LanguageUtil.GetCurLanguageStr(), LanguageUtil.GetCurLanguageCode()}"),
            R"({[1]="en",[2]=2})");
}

TEST_F(LocalisationBindingsTest, ScriptsLoadAndReadTheirTextTable) {
  Run("LanguageUtil.cur_language = 'en'");
  EXPECT_EQ(Show("LanguageUtil.Get('hello')"), R"("hello")") << "no table yet: the key itself";
  EXPECT_EQ(Show(R"(LanguageUtil.Init('{"hello": {"cn": "你好", "en": "Hello"}, "bye": {"en": "Bye"}}'))"),
            "true");
  EXPECT_EQ(Show("{LanguageUtil.Get('hello'), LanguageUtil.Get('missing'), LanguageUtil.Get(nil)}"),
            R"({[1]="Hello",[2]="",[3]=""})");
  // Only the column of the current language is kept: the cn text of hello is gone.
  EXPECT_EQ(Show("LanguageUtil.language_dict"), R"({bye="Bye",hello="Hello"})");

  Run("LanguageUtil.language_dict = {hello = 'Hi'}");
  EXPECT_EQ(LanguageUtil::Get("hello"), "Hi");
  Run("LanguageUtil.language_dict = nil");
  EXPECT_FALSE(LanguageUtil::language_dict.has_value());
}

TEST_F(LocalisationBindingsTest, LanguageTextFallsBackToEnglish) {
  struct Case {
    const char* language;
    const char* shown;
  };
  // vn and tc have no t4 of their own to show, so they give the English Retry.
  for (const Case& c : {Case{"cn", R"("重试")"}, Case{"Russian", R"("Повторить")"}, Case{"vn", R"("Retry")"},
                        Case{"tc", R"("Retry")"}}) {
    LanguageUtil::_cur_language = c.language;
    EXPECT_EQ(Show("LanguageText.Get('t4')"), c.shown) << c.language;
  }
  EXPECT_EQ(Show("{LanguageText.Language_cn.t2, LanguageText.Get('t99')}"), R"({[1]="提示",[2]=""})");
  EXPECT_EQ(Show("(function() LanguageText.Language_en = {} end)()"),
            "error: test:1: LanguageText.Language_en is read-only");
}

TEST_F(LocalisationBindingsTest, NotNetShowsItsTextsForScripts) {
  engine::Node& root = world().CreateRectNode("dialog");
  auto* dialog = world().CreateNode("NotNet").AddComponent<NotNet>();
  auto* title = world().CreateRectNode("title", &root).AddComponent<engine::Text>();
  lua->SetGlobal("root", &root);
  lua->SetGlobal("title", title);

  Run(R"lua(
    local dialog = NotNet.Instance
    dialog.root = root
    dialog.list_text = {title}
    dialog:UpdateLanguage("vn")
  )lua");
  EXPECT_EQ(dialog->root.Get(), &root);
  EXPECT_EQ(title->GetText(), "Thông báo");
  // Lua counts from 1, so list[2] is the message below the title.
  EXPECT_EQ(
      Show("{#NotNet.Instance.list, NotNet.Instance.list[2].en}"),
      R"({[1]=4,[2]="There is currently no network connection, please connect to the network and try again!"})");

  Run("NotNet.Instance:Hide()");
  EXPECT_FALSE(root.ActiveSelf());
  // Show takes no language, so it must pick up this change by itself.
  LanguageUtil::_cur_language = "cn";
  Run("NotNet.Show()");
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(title->GetText(), "提示");
}

}  // namespace
}  // namespace keel::test
