/*
 * Checks the text and path helpers against tables of inputs and expected results: splitting at a
 * separator, unifying slashes, cutting trailing folders and replacing the data folder with Assets.
 * The last of these needs a world, because the data path comes from the application facts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/core/PathTool.h"
#include "client/core/StringTool.h"

namespace keel::test {
namespace {

TEST(StringToolTest, SplitKeepsEmptyParts) {
  struct Case {
    const char* text;
    char separator;
    std::vector<std::string> expected;
  };
  // Each separator adds one part, so two of them in ";a;" give three parts, and an empty text
  // gives one empty part.
  for (const Case& c : {Case{"a;b;c", ';', {"a", "b", "c"}}, Case{"a,,b", ',', {"a", "", "b"}},
                        Case{";a;", ';', {"", "a", ""}}, Case{"", ';', {""}}, Case{"abc", ';', {"abc"}},
                        Case{"中;文", ';', {"中", "文"}}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StringTool::Split(c.text, c.separator), c.expected);
  }
}

TEST(PathToolTest, FormatsSeparators) {
  // Separators are replaced one for one: a doubled backslash becomes two slashes and is not
  // merged.
  EXPECT_EQ(StringTool::PathCorrect("a\\b/c\\\\d"), "a/b/c//d");
  EXPECT_EQ(PathTool::ForamtPath("a\\b/c\\\\d"), "a/b/c//d");
  EXPECT_EQ(PathTool::ForamtPath(""), "");
}

TEST(PathToolTest, GetParentPathCutsOneFolderPerLevel) {
  struct Case {
    const char* path;
    std::uint32_t level;
    const char* expected;
  };
  // Cutting stops when no slash is left, so level 5 gives "a" just as level 2 does. A trailing
  // slash uses up one level: "a/b/" loses only the slash.
  for (const Case& c : {Case{"a\\b\\c", 1, "a/b"}, Case{"a\\b\\c", 0, "a/b/c"}, Case{"a\\b\\c", 2, "a"},
                        Case{"a\\b\\c", 5, "a"}, Case{"abc", 1, "abc"}, Case{"a/b/", 1, "a/b"},
                        Case{"/root", 1, ""}, Case{"", 3, ""}}) {
    SCOPED_TRACE(std::string(c.path) + " level " + std::to_string(c.level));
    EXPECT_EQ(PathTool::GetParentPath(c.path, c.level), c.expected);
  }
}

using EnginePathTest = ClientTest;

TEST_F(EnginePathTest, ReplacesTheDataFolderWithAssets) {
  world().App().Facts().dataPath = "/game/Data";
  EXPECT_EQ(PathTool::GetEnginePath("/game/Data/res/ui.prefab"), "Assets/res/ui.prefab");
  EXPECT_EQ(PathTool::GetEnginePath("\\game\\Data\\res\\a.png"), "Assets/res/a.png");
  EXPECT_EQ(PathTool::GetEnginePath("/other/res/a.png"), "/other/res/a.png");

  // With an empty data path there is no folder to replace, and only the separators change.
  world().App().Facts().dataPath.clear();
  EXPECT_EQ(PathTool::GetEnginePath("res\\a.png"), "res/a.png");
}

}  // namespace
}  // namespace keel::test
