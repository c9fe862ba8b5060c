/*
 * Tests the parts of FileUtils that work on bytes in memory. DecrpytFileBytes looks for one of two
 * ten-byte tags at the start of a file, undoes XXTEA or Base64 accordingly, and passes untagged
 * bytes through; DecrpytFileBytes2String gives the same result as text. ParseMapperFile accepts
 * its input plain or under the XXTEA layer and turns its lines into a map from path to stored
 * name. Failures show as null or an empty map, so the tests also look at the error log to tell
 * them apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "base/Utf.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "platform/crypto/Base64.h"

namespace {

using base::Bytes;
using base::ToBytes;

// The multi-byte character and the final line feed would expose a decoder that damages or trims
// the content.
const std::string kContent = "{\"key\": \"值\"}\n";

Bytes Cat(const std::string& head, const Bytes& tail) {
  Bytes bytes = ToBytes(head);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

// Builds a file in the XXTEA layer: the ten tag characters, then the raw cipher bytes with no
// Base64 between.
Bytes XXTEALayer(const std::string& content) {
  return Cat("a7e04e1c14", XXTEA::Encrypt(content, FileUtils::FILE_ENCRYPT_KEY));
}

class FileUtilsLayerTest : public keel::test::EngineTest {};

TEST_F(FileUtilsLayerTest, RecognisesTheTagOnlyAtTheFirstByte) {
  struct Case {
    const char* name;
    Bytes input;
    std::optional<Bytes> expected;
  };
  const std::string base64 = platform::Base64::Encode(ToBytes(kContent));
  // A tag with nothing behind it is a valid empty file and gives empty bytes, while input of no
  // bytes gives null. A byte-order mark moves the tag to the fourth byte, so the whole input
  // counts as plain. Tags compare exactly: nine of the ten characters, or upper case, are not a
  // tag. Line breaks inside the Base64 are ignored.
  const std::vector<Case> cases = {
      {"xxtea", XXTEALayer(kContent), ToBytes(kContent)},
      {"xxtea tag alone", ToBytes("a7e04e1c14"), Bytes{}},
      {"base64", ToBytes("adb0d31ff0" + base64), ToBytes(kContent)},
      {"base64 wrapped", ToBytes("adb0d31ff0" + base64.substr(0, 8) + "\r\n" + base64.substr(8) + "\n"),
       ToBytes(kContent)},
      {"base64 tag alone", ToBytes("adb0d31ff0"), Bytes{}},
      {"plain", ToBytes(kContent), ToBytes(kContent)},
      {"byte-order mark before the tag", Cat("\xEF\xBB\xBF", XXTEALayer(kContent)),
       Cat("\xEF\xBB\xBF", XXTEALayer(kContent))},
      {"9-byte prefix of the tag", ToBytes("a7e04e1c1" + base64), ToBytes("a7e04e1c1" + base64)},
      {"9-byte prefix alone", ToBytes("adb0d31ff"), ToBytes("adb0d31ff")},
      {"tag in upper case", ToBytes("A7E04E1C14" + base64), ToBytes("A7E04E1C14" + base64)},
      {"empty", Bytes{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUtils::DecrpytFileBytes(c.input), c.expected) << c.name;
    const std::optional<std::string> text = FileUtils::DecrpytFileBytes2String(c.input);
    if (c.expected) {
      // Untagged input may hold raw cipher bytes, as in the byte-order mark case, so the text form
      // is compared after invalid UTF-8 has been replaced.
      EXPECT_EQ(text, base::ToValidUtf8(base::ToString(*c.expected))) << c.name;
    } else {
      EXPECT_EQ(text, std::nullopt) << c.name;
    }
  }
  // The byte form returns null for empty input without logging; the one error comes from the text
  // form.
  EXPECT_EQ(ErrorCount(), 1u) << "only the text of empty input fails";
  EXPECT_TRUE(Logged(base::LogLevel::Error, "no file bytes to read as text"));
}

TEST_F(FileUtilsLayerTest, ContentThatDoesNotDecodeGivesLoggedNull) {
  struct Case {
    const char* name;
    Bytes input;
    const char* logged;
  };
  const Bytes layered = XXTEALayer(kContent);
  // Cutting four bytes removes one whole cipher word, so the rest still has a valid word size and
  // only the deciphered length can reveal the damage. "QUJD" is valid Base64 for "ABC", which
  // leaves the '*' as the sole fault in the last case.
  const std::vector<Case> cases = {
      {"xxtea under another key", Cat("a7e04e1c14", XXTEA::Encrypt(kContent, "another key")),
       "does not decipher"},
      {"xxtea cut short", Bytes(layered.begin(), layered.end() - 4), "does not decipher"},
      {"base64 with a stray character", ToBytes("adb0d31ff0QUJD*"), "Base64: cannot decode"},
  };
  for (const Case& c : cases) {
    // Without this, a message from the previous case could satisfy the check below.
    log().Clear();
    EXPECT_EQ(FileUtils::DecrpytFileBytes(c.input), std::nullopt) << c.name;
    EXPECT_EQ(FileUtils::DecrpytFileBytes2String(c.input), std::nullopt) << c.name;
    EXPECT_TRUE(Logged(base::LogLevel::Error, c.logged)) << c.name;
  }
}

TEST(FileUtilsSignTest, ComparesPrefixesAndWholeArrays) {
  struct Case {
    Bytes ctx, sign;
    bool begins, equals;
  };
  // The empty sign begins every array but equals only an empty one.
  const std::vector<Case> cases = {
      {ToBytes("abcdef"), ToBytes("abc"), true, false},
      {ToBytes("abc"), ToBytes("abc"), true, true},
      {ToBytes("ab"), ToBytes("abc"), false, false},
      {ToBytes("abd"), ToBytes("abc"), false, false},
      {ToBytes("abc"), {}, true, false},
      {{}, {}, true, true},
  };
  for (const Case& c : cases) {
    const std::string label = base::ToString(c.ctx) + " / " + base::ToString(c.sign);
    EXPECT_EQ(FileUtils::IsBeginWithSign(c.ctx, c.sign), c.begins) << label;
    EXPECT_EQ(FileUtils::IsSignEquals(c.ctx, c.sign), c.equals) << label;
  }
}

class FileUtilsMapperParseTest : public keel::test::EngineTest {};

TEST_F(FileUtilsMapperParseTest, ParsesLinesOfPathAndStoredName) {
  struct Case {
    const char* name;
    std::string text;
    FileUtils::PathMap expected;
  };
  // A line is split at ';', its fields are trimmed and the first two are used, so "  res/a.res ;
  // 0a1 ;9;x" maps res/a.res to 0a1. A line with a single field is skipped, but a lone ";" has two
  // empty fields and adds an entry from "" to "".
  const std::vector<Case> cases = {
      {"two lines and a final line feed",
       "config2.json;c0ffee\nres/gameConfigV3.res;beef\n",
       {{"config2.json", "c0ffee"}, {"res/gameConfigV3.res", "beef"}}},
      {"white space, carriage returns and extra fields",
       "  res/a.res ; 0a1 ;9;x\r\n\tres/b.res;0b2\r\n",
       {{"res/a.res", "0a1"}, {"res/b.res", "0b2"}}},
      {"lines with one field and empty lines",
       "lonely\n\n   \nres/a.res;0a1\n;",
       {{"res/a.res", "0a1"}, {"", ""}}},
      {"a later line replaces an earlier one",
       "res/a.res;first\nres/b.res;b\nres/a.res;second",
       {{"res/a.res", "second"}, {"res/b.res", "b"}}},
      {"paths compare exactly",
       "Res/A.res;upper\nres/a.res;lower",
       {{"Res/A.res", "upper"}, {"res/a.res", "lower"}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUtils::ParseMapperFile(ToBytes(c.text)), c.expected) << c.name;
    // The parser undoes the file layer itself, so both forms of the text must give the same map.
    EXPECT_EQ(FileUtils::ParseMapperFile(XXTEALayer(c.text)), c.expected)
        << c.name << ", under the XXTEA layer";
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

// Stored names are later joined to the package folder, so a name that is absolute, names a drive
// or climbs out through ".." is dropped. Backslashes count as separators too. In "fine..name" the
// dots are part of an ordinary name, so that entry stays.
TEST_F(FileUtilsMapperParseTest, SkipsStoredNamesThatLeaveThePackageFolder) {
  const std::string text =
      "res/a.res;/etc/passwd\nres/b.res;../outside\nres/c.res;deep/../../up\nres/d.res;..\\win\n"
      "res/e.res;C:\\drive\nres/f.res;\\root\nres/g.res;fine..name\nres/h.res;sub/dir.res\n";
  EXPECT_EQ(FileUtils::ParseMapperFile(ToBytes(text)),
            (FileUtils::PathMap{{"res/g.res", "fine..name"}, {"res/h.res", "sub/dir.res"}}));
  // Six of the eight lines are refused, each with one error that names its path.
  EXPECT_EQ(ErrorCount(), 6u);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "'res/b.res'"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "leaves the package folder"));
}

// No bytes at all mean an empty map without an error, whereas a tagged file that does not decipher
// gives an empty map and a logged reason.
TEST_F(FileUtilsMapperParseTest, UnreadableMapperBytesGiveAnEmptyMap) {
  EXPECT_TRUE(FileUtils::ParseMapperFile({}).empty());
  EXPECT_EQ(ErrorCount(), 0u);
  EXPECT_TRUE(FileUtils::ParseMapperFile(Cat("a7e04e1c14", ToBytes("damaged!"))).empty());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "does not decipher"));
}

}  // namespace
