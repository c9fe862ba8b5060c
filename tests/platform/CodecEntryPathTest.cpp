/*
 * Runs a table of entry names through EntryPath::Normalise and compares each result with the
 * expected form, or expects an error where the table has none.
 */
#include "platform/codec/EntryPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

TEST(CodecEntryPathTest, NormalisesNamesThatStayInsideAndRefusesTheRest) {
  struct Case {
    std::string name;
    std::optional<std::string> normalised;  // none: refused
  };
  // A name may climb as long as it never rises above its start: the depth of "a/../b" goes 1, 0,
  // 1, but that of "a/../../x" goes 1, 0, -1. "./" succeeds with an empty result, while the empty
  // name is an error.
  const Case cases[] = {
      {"a.txt", "a.txt"},
      {"dir/", "dir"},
      {"./a//b/./c", "a/b/c"},
      {"a/../b", "b"},
      {"a/b/../../c", "c"},
      {"./", ""},
      {"..a/b..", "..a/b.."},  // dots inside a name are just characters
      {"", std::nullopt},
      {"/abs", std::nullopt},
      {"//server/share", std::nullopt},
      {"..", std::nullopt},
      {"../evil", std::nullopt},
      {"a/../../x", std::nullopt},
      {"a/b/../../..", std::nullopt},
      {"..\\evil", std::nullopt},
      {"a\\b", std::nullopt},
  };
  for (const Case& c : cases) {
    base::Result<std::string> result = EntryPath::Normalise(c.name);
    if (c.normalised) {
      ASSERT_TRUE(result.Ok()) << "'" << c.name << "': " << result.Error();
      EXPECT_EQ(*result, *c.normalised) << "'" << c.name << "'";
    } else {
      EXPECT_FALSE(result.Ok()) << "'" << c.name << "' gave '" << *result << "'";
    }
  }
}

}  // namespace
}  // namespace platform
