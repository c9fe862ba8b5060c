/*
 * Tests how the client picks its language and finds texts. LanguageUtil::Init without arguments
 * chooses from the stored preference, then GameConst::LanguageFlag, then the device language,
 * while Init with a text loads the table for the language already chosen, so the choice has to
 * come first. LanguageText holds built-in start-up texts and needs no table. All of this state is
 * static, so the LanguageTest constructor resets it before each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClientStatics.h"
#include "TempDir.h"
#include "base/Culture.h"
#include "base/Format.h"
#include "client/config/GameConst.h"
#include "client/lang/LanguageText.h"
#include "client/lang/LanguageUtil.h"
#include "platform/prefs/PreferenceStore.h"

namespace keel::test {
namespace {

using base::LogLevel;
using engine::SystemLanguage;

// Starts every test from the state of a fresh process: no language chosen, no table loaded.
class LanguageTest : public ClientTest {
 protected:
  // The start values do not agree with each other: the name is cn, the type en and the code 0.
  // They match only once a choice has been made.
  LanguageTest() {
    LanguageUtil::_cur_language = "cn";
    LanguageUtil::cur_type = LANGUAGE_TYPE::en;
    LanguageUtil::language_dict.reset();
    LanguageUtil::language_code = 0;
    LanguageUtil::is_init = false;
    GameConst::LanguageFlag.clear();
    GameConst::supportLanguages.clear();
    // Without a current store there is no preference, and the setting or the device decides.
    platform::PreferenceStore::SetCurrent(nullptr);
  }

  void UsePreference(const std::string& language) {
    auto store = platform::PreferenceStore::Open(dir.Path() / "prefs");
    // A fatal check in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(store) << store.Error();
    (*store)->SetString("cur_language", language);
    platform::PreferenceStore::SetCurrent(*store);
  }

  // Chooses `language` as Init would, for tests of what depends on the choice.
  void Choose(const std::string& language) {
    // LanguageFlag takes effect here because no preference store is set, and a preference would
    // win over it.
    GameConst::LanguageFlag = language;
    LanguageUtil::Init();
  }

  TempDir dir;
};

// A preference of nullopt means that no store is set at all, while an empty string is a stored
// value. The codes are 1 for cn, 2 for en, 3 for vn, 4 for tc and 5 for Russian.
struct ChoiceCase {
  const char* name;
  std::optional<std::string> preference;
  std::string languageFlag;
  std::vector<std::string> supported;
  SystemLanguage device;
  std::string expected;
  int expectedCode;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class LanguageChoiceTest : public LanguageTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceTest, ChoosesByPreferenceThenSettingThenDevice) {
  const ChoiceCase& c = GetParam();
  if (c.preference) UsePreference(*c.preference);
  GameConst::LanguageFlag = c.languageFlag;
  GameConst::supportLanguages = c.supported;
  world().App().Facts().systemLanguage = c.device;

  LanguageUtil::Init();

  EXPECT_EQ(LanguageUtil::cur_language(), c.expected);
  EXPECT_EQ(LanguageUtil::language_code, c.expectedCode);
  // The enum values and the codes are the same numbers, so the two fields must never drift apart.
  EXPECT_EQ(static_cast<int>(LanguageUtil::cur_type), c.expectedCode);
  EXPECT_TRUE(LanguageUtil::is_init);
}

const std::vector<std::string> kCnEn = {"cn", "en"};
const std::vector<std::string> kEnVn = {"en", "vn"};

// With an empty support list a device language that has no texts gives en. With a list, a device
// language outside it gives the first entry; an English device also gets the first entry, cn,
// although en is listed. An unknown or empty preference goes straight to en and does not fall back
// to the setting tc. Names compare with their case, so "russian" is unknown.
INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageChoiceTest,
    ::testing::Values(
        ChoiceCase{"russian_device", {}, "", {}, SystemLanguage::Russian, "Russian", 5},
        ChoiceCase{"german_device", {}, "", {}, SystemLanguage::German, "en", 2},
        ChoiceCase{"traditional_device", {}, "", {}, SystemLanguage::ChineseTraditional, "tc", 4},
        ChoiceCase{"chinese_device", {}, "", {}, SystemLanguage::Chinese, "cn", 1},
        ChoiceCase{"simplified_device", {}, "", {}, SystemLanguage::ChineseSimplified, "cn", 1},
        ChoiceCase{"vietnamese_device", {}, "", {}, SystemLanguage::Vietnamese, "vn", 3},
        ChoiceCase{"english_device_takes_first_supported", {}, "", kCnEn, SystemLanguage::English, "cn", 1},
        ChoiceCase{"unsupported_device_takes_first", {}, "", kCnEn, SystemLanguage::Vietnamese, "cn", 1},
        ChoiceCase{"supported_device_language", {}, "", kEnVn, SystemLanguage::Vietnamese, "vn", 3},
        ChoiceCase{"other_device_takes_first", {}, "", kEnVn, SystemLanguage::Japanese, "en", 2},
        ChoiceCase{"setting_beats_device", {}, "tc", {}, SystemLanguage::Russian, "tc", 4},
        ChoiceCase{"unknown_setting", {}, "fr", {}, SystemLanguage::Russian, "en", 2},
        ChoiceCase{"preference_beats_setting", "Russian", "tc", {}, SystemLanguage::Chinese, "Russian", 5},
        ChoiceCase{"unknown_preference", "russian", "tc", {}, SystemLanguage::Chinese, "en", 2},
        ChoiceCase{"empty_preference", "", "tc", {}, SystemLanguage::Chinese, "en", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The first getter makes the choice and the second must keep it, even though the device language
// has changed in between.
TEST_F(LanguageTest, GettersChooseTheLanguageOnFirstUse) {
  world().App().Facts().systemLanguage = SystemLanguage::Russian;
  EXPECT_EQ(LanguageUtil::GetCurLanguageCode(), 5);
  world().App().Facts().systemLanguage = SystemLanguage::Vietnamese;
  EXPECT_EQ(LanguageUtil::GetCurLanguageStr(), "Russian");
}

TEST_F(LanguageTest, SetterRefusesUnknownNamesBeforeStoringAnything) {
  ASSERT_TRUE(LanguageUtil::set_cur_language("vn"));
  EXPECT_EQ(LanguageUtil::cur_type, LANGUAGE_TYPE::vn);
  // Near misses on purpose: wrong case, a short form, nothing, and a trailing space. A refused
  // name must leave both the name and the type at vn.
  for (const char* name : {"CN", "ru", "", "Russian "}) {
    SCOPED_TRACE(name);
    log().Clear();
    EXPECT_FALSE(LanguageUtil::set_cur_language(name));
    EXPECT_EQ(LanguageUtil::cur_language(), "vn");
    EXPECT_EQ(LanguageUtil::cur_type, LANGUAGE_TYPE::vn);
    EXPECT_TRUE(Logged(LogLevel::Error, "LanguageUtil: cur_language"));
  }
}

TEST_F(LanguageTest, SetLanguageCodeFallsBackToEnglish) {
  // Written straight to the field, since the setter would refuse "de".
  LanguageUtil::_cur_language = "de";
  LanguageUtil::SetLanguageCode();
  EXPECT_EQ(LanguageUtil::cur_language(), "en");
  EXPECT_EQ(LanguageUtil::language_code, 2);
  EXPECT_EQ(LanguageUtil::cur_type, LANGUAGE_TYPE::en);
}

TEST_F(LanguageTest, OnlyChineseKeepsTheHostCulture) {
  struct Case {
    const char* language;
    const char* culture;
  };
  for (const Case& c :
       {Case{"cn", "zh-CN"}, Case{"en", "en-US"}, Case{"vn", "en-US"}, Case{"Russian", "en-US"}}) {
    SCOPED_TRACE(c.language);
    // Set anew on each pass, because the choice made in the pass before may have switched the
    // culture to en-US.
    ASSERT_TRUE(base::Culture::SetCurrent("zh-CN"));
    Choose(c.language);
    EXPECT_EQ(base::Culture::Current().Name(), c.culture);
  }
  // Starting from the invariant culture makes the switch visible in formatted output and not just
  // in the culture's name.
  base::Culture::SetCurrent(base::Culture::Invariant());
  Choose("tc");
  EXPECT_EQ(base::Format("{0:P0}", 0.5), "50%");  // the invariant culture writes "50 %"
}

TEST_F(LanguageTest, TableLoadSkipsKeysWithoutTheCurrentLanguage) {
  Choose("en");
  // This first table must vanish when the second one loads; "old" may not appear in the result.
  LanguageUtil::Init(R"({"old": {"en": "Old"}})");
  const bool complete = LanguageUtil::Init(
      R"({"a": {"cn": "甲", "en": "A"}, "b": {"cn": "乙"}, "n": {"en": 5}, "s": "plain", "c": {"en": "C"}})");

  // False means that at least one key was skipped, not that the load failed: the remaining entries
  // are usable. The number 5 is taken as the text "5", while "b" lacks the language and "s" is not
  // an object.
  EXPECT_FALSE(complete);
  ASSERT_TRUE(LanguageUtil::language_dict);
  EXPECT_EQ(*LanguageUtil::language_dict,
            (std::unordered_map<std::string, std::string>{{"a", "A"}, {"n", "5"}, {"c", "C"}}));
  EXPECT_TRUE(Logged(LogLevel::Error, "key \"b\" has no text for language en"));
  EXPECT_TRUE(Logged(LogLevel::Error, "key \"s\" has no text for language en"));
}

TEST_F(LanguageTest, TableLoadOfBrokenTextLeavesAnEmptyTable) {
  Choose("cn");
  LanguageUtil::Init(R"({"a": {"cn": "甲"}})");
  // The first text is not JSON at all; the second is valid JSON but an array where an object is
  // needed. Either way the earlier table is dropped and an empty one takes its place, so lookups
  // see a loaded table without keys.
  for (const char* text : {"{not json", "[1, 2]"}) {
    SCOPED_TRACE(text);
    log().Clear();
    EXPECT_FALSE(LanguageUtil::Init(text));
    ASSERT_TRUE(LanguageUtil::language_dict);
    EXPECT_TRUE(LanguageUtil::language_dict->empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "LanguageUtil: Init: the language table is not"));
  }
}

// With no table loaded the key itself is returned, so something readable is shown. Once a table
// exists, an unknown key gives an empty string, and so does a null key. Each of these cases logs
// its own message.
TEST_F(LanguageTest, GetAnswersMissingTablesKeysAndNulls) {
  Choose("cn");
  EXPECT_EQ(LanguageUtil::Get("title"), "title");
  EXPECT_TRUE(Logged(LogLevel::Error, "get language_code_dict is null:title"));

  ASSERT_TRUE(LanguageUtil::Init(R"({"title": {"cn": "标题"}})"));
  EXPECT_EQ(LanguageUtil::Get("title"), "标题");
  EXPECT_EQ(LanguageUtil::Get("nope"), "");
  EXPECT_TRUE(Logged(LogLevel::Error, "多语言不存在 key = :nope"));
  EXPECT_EQ(LanguageUtil::Get(std::nullopt), "");
  EXPECT_TRUE(Logged(LogLevel::Error, "get key is null"));
}

struct TextCase {
  const char* language;
  const char* key;
  const char* expected;
};

// The test is on the first character, so an empty key prints as "no key"; the key pointer itself
// may not be null.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.language << " " << (*c.key ? c.key : "no key");
}

class LanguageTextTest : public LanguageTest, public ::testing::WithParamInterface<TextCase> {};

// Only cn, en and Russian have tables of their own, so vn and tc read the English one.
TEST_P(LanguageTextTest, UsesEnglishForLanguagesWithoutTexts) {
  const TextCase& c = GetParam();
  Choose(c.language);
  EXPECT_EQ(LanguageText::Get(c.key), c.expected);
}

// Placeholders such as {0} come back unfilled, for the caller to format. The unknown key t23 and
// the empty key both give an empty string.
INSTANTIATE_TEST_SUITE_P(
    Texts, LanguageTextTest,
    ::testing::Values(
        TextCase{"cn", "t4", "重试"}, TextCase{"en", "t4", "Retry"}, TextCase{"vn", "t4", "Retry"},
        TextCase{"tc", "t4", "Retry"}, TextCase{"Russian", "t4", "Повторить"},
        TextCase{"cn", "t12", "检查到版本更新\n需下载{0}M文件"},
        TextCase{"Russian", "t12", "Обнаружено обновление версии\nНеобходимо загрузить {0}М файлов"},
        TextCase{"en", "t18", "Downloading file: {0}% "}, TextCase{"Russian", "t18", "Загрузка файла: {0}%"},
        TextCase{"cn", "t22", "当前无网络,请允许使用网络"}, TextCase{"en", "t23", ""},
        TextCase{"cn", "", ""}),
    PrintedCaseName());

TEST_F(LanguageTest, EveryStartUpTextExistsInTheThreeTables) {
  for (const auto* table :
       {&LanguageText::Language_cn, &LanguageText::Language_en, &LanguageText::Language_Russian}) {
    for (int i = 1; i <= 22; ++i) {
      // Appended: GCC 12 at -O3 reports a false -Wrestrict overlap for "t" + std::to_string(i).
      const std::string key = std::string("t").append(std::to_string(i));
      EXPECT_TRUE(table->contains(key)) << key;
    }
    // With t1 to t22 all present, a size of 22 also rules out any extra key. A new text therefore
    // has to go into all three tables, and both numbers here must be raised.
    EXPECT_EQ(table->size(), 22u);
  }
}

}  // namespace
}  // namespace keel::test
