/*
 * Pins down the binary pack format and how ScriptPack behaves on damaged input. A pack is a
 * length-prefixed flag, a 32-bit record count, and records made of a prefixed name, a 32-bit byte
 * length and the raw bytes. The tests build input with PackBytes, independently of Write, and pass
 * it to Read or to ReadInto, which merges records into dictionaries. Damage does not fail Read: it
 * returns the whole records before the damage and logs one error. Round trips and exact byte
 * comparisons then cover Write.
 */
#include "client/lua/ScriptPack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "base/Bytes.h"
#include "base/Result.h"

namespace {

using base::Bytes;
using base::ToBytes;

// Builds pack bytes by hand, field by field, so the tests do not lean on the writer under test.
class PackBytes {
 public:
  // Strings under 128 bytes, whose length prefix is the one byte of the length.
  PackBytes& Str(std::string_view text) {
    EXPECT_LT(text.size(), 128u);
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
    return Raw(ToBytes(text));
  }
  // Stores the low byte first. Going through an unsigned value keeps the shifts well defined for
  // negative numbers: -2 becomes FE FF FF FF.
  PackBytes& Int32(std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    return Raw({static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
  }
  // Appends bytes with no prefix, which lets a test write truncated or contradictory data that
  // Module, always giving the true length, cannot produce.
  PackBytes& Raw(const Bytes& raw) {
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
  }
  PackBytes& Module(std::string_view name, std::string_view content) {
    return Str(name).Int32(static_cast<std::int32_t>(content.size())).Raw(ToBytes(content));
  }

  Bytes bytes;
};

using Modules = std::vector<std::pair<std::string, std::string>>;

// Keeps order and repeated names, so a comparison also notices swapped or merged records.
Modules RecordsOf(const ScriptPack& pack) {
  Modules modules;
  for (const ScriptPack::Record& record : pack.records) {
    modules.emplace_back(record.name, base::ToString(record.bytes));
  }
  return modules;
}

class ScriptPackTest : public keel::test::EngineTest {};

TEST_F(ScriptPackTest, ReadsRecordsAndStopsAtDamage) {
  struct Case {
    const char* what;
    Bytes input;
    std::string flag;
    bool enciphered;
    Modules modules;
    // Empty when the data must read without an error.
    std::string error;
  };
  // A string prefix carries 7 bits in each byte, lowest group first, with the high bit meaning
  // that another byte follows. So 80 80 80 80 08 is 8 * 2^28 = 2147483648, one more than a signed
  // 32-bit length can hold, and a sixth byte is refused even when it would add nothing. Of the
  // flags here, the exact text "Y" alone means enciphered. A count of zero or less reads no
  // records and is not an error, even with a record behind it.
  const std::vector<Case> cases = {
      {"the worked example",
       {0x01, 0x4E, 0x01, 0x00, 0x00, 0x00, 0x04, 0x6D, 0x61, 0x69, 0x6E, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62,
        0x63},
       "N",
       false,
       {{"main", "abc"}},
       ""},
      {"flag Y", PackBytes().Str("Y").Int32(1).Module("main", "x").bytes, "Y", true, {{"main", "x"}}, ""},
      {"flag y", PackBytes().Str("y").Int32(1).Module("main", "x").bytes, "y", false, {{"main", "x"}}, ""},
      {"flag Yes",
       PackBytes().Str("Yes").Int32(1).Module("main", "x").bytes,
       "Yes",
       false,
       {{"main", "x"}},
       ""},
      {"an empty flag",
       PackBytes().Str("").Int32(1).Module("main", "x").bytes,
       "",
       false,
       {{"main", "x"}},
       ""},
      {"an empty module and a slash in the name",
       PackBytes().Str("N").Int32(2).Module("FixHost/FixHost", "").Module("a.b", "c").bytes,
       "N",
       false,
       {{"FixHost/FixHost", ""}, {"a.b", "c"}},
       ""},
      {"zero count", PackBytes().Str("Y").Int32(0).Module("main", "x").bytes, "Y", true, {}, ""},
      {"negative count", PackBytes().Str("Y").Int32(-1).Module("main", "x").bytes, "Y", true, {}, ""},
      {"most negative count", PackBytes().Str("N").Int32(INT32_MIN).bytes, "N", false, {}, ""},
      {"trailing bytes",
       PackBytes().Str("N").Int32(1).Module("main", "x").Raw({0xFF, 0x00, 0x07}).bytes,
       "N",
       false,
       {{"main", "x"}},
       ""},
      {"a count above the records",
       PackBytes().Str("N").Int32(5).Module("a", "1").bytes,
       "N",
       false,
       {{"a", "1"}},
       "record 2 of 5: cannot read the module name: the data ends inside the string's length prefix"},
      {"a negative length",
       PackBytes()
           .Str("N")
           .Int32(3)
           .Module("a", "1")
           .Str("b")
           .Int32(-2)
           .Raw(ToBytes("zz"))
           .Module("c", "3")
           .bytes,
       "N",
       false,
       {{"a", "1"}},
       "record 2 of 3, module \"b\": the byte length -2 is negative"},
      {"bytes cut short",
       PackBytes().Str("N").Int32(2).Module("a", "1").Str("b").Int32(5).Raw(ToBytes("abc")).bytes,
       "N",
       false,
       {{"a", "1"}},
       "record 2 of 2, module \"b\": the data holds 3 of its 5 bytes; the module is not stored"},
      {"a name cut short",
       PackBytes().Str("N").Int32(2).Module("a", "1").Raw({0x04, 'm', 'a'}).bytes,
       "N",
       false,
       {{"a", "1"}},
       "cannot read the module name: the data ends after 2 of the string's 4 bytes"},
      {"a length cut short",
       PackBytes().Str("N").Int32(2).Module("a", "1").Str("b").Raw({0x01, 0x00}).bytes,
       "N",
       false,
       {{"a", "1"}},
       "module \"b\": the data ends inside the byte length"},
      {"empty data",
       {},
       "",
       false,
       {},
       "cannot read the flag: the data ends inside the string's length prefix"},
      {"a count cut short",
       PackBytes().Str("N").Raw({0x01, 0x00}).bytes,
       "N",
       false,
       {},
       "the data ends inside the record count"},
      // The largest length five groups may say is 2^31 - 1, written FF FF FF FF 07.
      {"the largest name length",
       PackBytes().Str("N").Int32(2).Module("a", "1").Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'x'}).bytes,
       "N",
       false,
       {{"a", "1"}},
       "the data ends after 1 of the string's 2147483647 bytes"},
      {"a name length beyond 2^31 - 1",
       PackBytes().Str("N").Int32(2).Module("a", "1").Raw({0x80, 0x80, 0x80, 0x80, 0x08, 'x'}).bytes,
       "N",
       false,
       {{"a", "1"}},
       "the string's length prefix says 2147483648 bytes, more than a length can hold"},
      {"a name length using all 35 bits",
       PackBytes().Str("N").Int32(2).Module("a", "1").Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}).bytes,
       "N",
       false,
       {{"a", "1"}},
       "more than a length can hold"},
      {"a name prefix of six bytes",
       PackBytes().Str("N").Int32(2).Module("a", "1").Raw({0x81, 0x80, 0x80, 0x80, 0x80, 0x00, 'x'}).bytes,
       "N",
       false,
       {{"a", "1"}},
       "cannot read the module name: the string's length prefix runs past 5 bytes"},
      {"a flag prefix of six bytes",
       {0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00},
       "",
       false,
       {},
       "cannot read the flag: the string's length prefix runs past 5 bytes"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The error counts below are for one case, so the log must be empty before each read.
    log().Clear();
    base::Result<ScriptPack> pack = ScriptPack::Read(c.input);
    // Read succeeds for damaged cases too. The damage shows in the log, not in the result.
    ASSERT_TRUE(pack.Ok()) << pack.Error();
    EXPECT_EQ(pack->flag, c.flag);
    EXPECT_EQ(pack->Enciphered(), c.enciphered);
    EXPECT_EQ(RecordsOf(*pack), c.modules);
    if (c.error.empty()) {
      EXPECT_EQ(ErrorCount(), 0u);
    } else {
      EXPECT_EQ(ErrorCount(), 1u);
      // Several expected texts are just a part of the logged message, for example "more than a
      // length can hold".
      EXPECT_TRUE(Logged(base::LogLevel::Error, c.error));
    }
  }
}

// The three records end at bytes 18, 38 and 52, after 6 bytes of flag and count. A cut at 17
// therefore keeps nothing, 18 keeps "main", and 38 keeps two records.
TEST_F(ScriptPackTest, KeepsTheWholeRecordsBeforeACutAtAnyByte) {
  PackBytes pack;
  pack.Str("Y").Int32(3);
  // Where each record ends, so a cut at or after that point keeps it.
  std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>> ends;
  for (const auto& [name, content] : Modules{{"main", "abc"}, {"FixHost/FixHost", ""}, {"ui.x", "12345"}}) {
    pack.Module(name, content);
    ends.push_back({pack.bytes.size(), {name, content}});
  }

  // The upper bound is inclusive, so the last round reads the uncut pack.
  for (std::size_t cut = 0; cut <= pack.bytes.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    log().Clear();
    Modules expected;
    for (const auto& [end, module] : ends) {
      if (end <= cut) expected.push_back(module);
    }
    base::Result<ScriptPack> read = ScriptPack::Read(base::ByteView(pack.bytes).first(cut));
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(RecordsOf(*read), expected);
    // A cut exactly between two records is still an error, because the count promises 3. Only the
    // full length reads without one.
    EXPECT_EQ(ErrorCount(), cut == pack.bytes.size() ? 0u : 1u);
  }
}

TEST_F(ScriptPackTest, FillsTheDictionariesWithTheLastRecordOfAName) {
  ScriptPack::ModuleBytes modules{{"kept", ToBytes("old")}};
  ScriptPack::ModuleFlags flags{{"kept", true}};

  const Bytes main = PackBytes().Str("N").Int32(3).Module("a", "1").Module("b", "2").Module("a", "3").bytes;
  base::Result<std::size_t> read = ScriptPack::ReadInto(main, modules, flags);
  ASSERT_TRUE(read.Ok());
  // The result counts records read, not names stored: "a" occurs twice, so 3 records leave two new
  // entries, and the later "3" wins.
  EXPECT_EQ(*read, 3u);
  // Held the way the file layer hands bytes over, where null means nothing could be read.
  const std::optional<Bytes> table = PackBytes().Str("Y").Int32(1).Module("b", "4").bytes;
  ASSERT_TRUE(ScriptPack::ReadInto(table, modules, flags).Ok());

  EXPECT_EQ(modules,
            (ScriptPack::ModuleBytes{{"kept", ToBytes("old")}, {"a", ToBytes("3")}, {"b", ToBytes("4")}}));
  // Each module takes the flag of the pack that supplied its bytes last. "b" comes from the "N"
  // pack first and turns true when the "Y" pack replaces it, while "kept" is in neither pack and
  // is untouched.
  EXPECT_EQ(flags, (ScriptPack::ModuleFlags{{"kept", true}, {"a", false}, {"b", true}}));
  EXPECT_EQ(ErrorCount(), 0u);
}

// Unlike damaged data, absent bytes make the result itself fail. The same message is logged, and
// both dictionaries keep their single entry.
TEST_F(ScriptPackTest, MissingBytesAreAnArgumentErrorThatLeavesTheDictionaries) {
  ScriptPack::ModuleBytes modules{{"kept", ToBytes("old")}};
  ScriptPack::ModuleFlags flags{{"kept", false}};
  base::Result<std::size_t> read = ScriptPack::ReadInto(std::nullopt, modules, flags);
  EXPECT_FALSE(read.Ok());
  EXPECT_TRUE(Logged(base::LogLevel::Error, read.Error()));
  EXPECT_EQ(modules.size(), 1u);
  EXPECT_EQ(flags.size(), 1u);
}

TEST_F(ScriptPackTest, WritesWhatItReadsBack) {
  // Names of 127, 128 and 16384 bytes need one, two and three prefix bytes.
  const std::string name127(127, 'a');
  const std::string name128(128, 'b');
  const std::string name16384(16384, 'c');
  Bytes binary;
  // All 256 byte values, zero included, so content that is treated as text or ends at a zero byte
  // would be noticed.
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<std::uint8_t>(i));

  // The packs cover an empty flag, an empty name, a name outside ASCII, repeated names that must
  // stay separate records, a flag with a two-byte prefix, and 70000 bytes of content, a length
  // that does not fit in 16 bits.
  const std::vector<ScriptPack> packs = {
      ScriptPack{"N", {{"main", ToBytes("abc")}}},
      ScriptPack{"Y", {}},
      ScriptPack{"",
                 {{"", {}},
                  {"模块/主", binary},
                  {name127, ToBytes("1")},
                  {name128, ToBytes("2")},
                  {name16384, ToBytes("3")},
                  {"main", ToBytes("again")},
                  {"main", ToBytes("last")}}},
      ScriptPack{std::string(300, 'Y'), {{"x", Bytes(70000, 0)}}},
  };
  for (const ScriptPack& pack : packs) {
    SCOPED_TRACE("flag " + pack.flag.substr(0, 10));
    base::Result<Bytes> written = pack.Write();
    ASSERT_TRUE(written.Ok());
    base::Result<ScriptPack> back = ScriptPack::Read(*written);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->flag, pack.flag);
    // The loop below indexes both lists with one counter, so a differing size has to stop the test
    // here.
    ASSERT_EQ(back->records.size(), pack.records.size());
    for (std::size_t i = 0; i < pack.records.size(); ++i) {
      EXPECT_EQ(back->records[i].name, pack.records[i].name);
      EXPECT_TRUE(back->records[i].bytes == pack.records[i].bytes) << pack.records[i].name.substr(0, 10);
    }
  }
  EXPECT_EQ(ErrorCount(), 0u);

  // The prefixes themselves, which a reader on the other side of the format depends on.
  const Bytes worked = *ScriptPack{"N", {{"main", ToBytes("abc")}}}.Write();
  // A round trip alone would pass if Write and Read shared the same mistake, so the written bytes
  // are also compared with the fixed layout.
  EXPECT_EQ(worked, (Bytes{0x01, 0x4E, 0x01, 0x00, 0x00, 0x00, 0x04, 0x6D, 0x61, 0x69, 0x6E, 0x03, 0x00, 0x00,
                           0x00, 0x61, 0x62, 0x63}));
  // The flag opens the pack, which puts its prefix at byte 0. 128 has low group 0 and next group
  // 1, giving 80 01, and 16384 is 2^14, giving 80 80 01.
  for (const auto& [flag, prefix] : std::vector<std::pair<std::string, Bytes>>{
           {name127, {0x7F}}, {name128, {0x80, 0x01}}, {name16384, {0x80, 0x80, 0x01}}}) {
    const Bytes bytes = *ScriptPack{flag, {}}.Write();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(prefix.size())), prefix)
        << flag.size();
  }
}

}  // namespace
