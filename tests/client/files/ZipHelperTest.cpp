/*
 * Tests the ZipHelper codecs on binary content. Compress and Decompress form the script chunk
 * layer, gzip inside XXTEA under GameConst::LUA_SECRET_KEY, and the remaining pairs are plain
 * gzip, bzip2, zlib and tar streams. Unpacking damaged data gives null and a logged error, and the
 * functions with a clear flag can also wipe the buffer they were given.
 */
#include "client/files/ZipHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "client/config/GameConst.h"
#include "client/files/XXTEA.h"
#include "platform/codec/Gzip.h"

namespace {

using base::Bytes;

// Binary content on purpose: NUL bytes and byte runs that are not UTF-8 must survive every codec.
const std::vector<Bytes> kContents = {
    base::ToBytes("print('你好')\n"),
    Bytes{0x00, 0xFF, 0xFE, 0x80, 0x00, 0xC3},
    Bytes(5000, 0x41),
};

class ZipHelperTest : public keel::test::EngineTest {};

TEST_F(ZipHelperTest, ChunkLayerIsGzipUnderXXTEAWithTheScriptKey) {
  for (const Bytes& content : kContents) {
    const Bytes chunk = ZipHelper::Compress(content);
    // Takes the outer layer off by hand, to show that the inside is gzip by its two leading magic
    // bytes.
    const std::optional<Bytes> gzip = XXTEA::Decrypt(chunk, GameConst::LUA_SECRET_KEY);
    ASSERT_TRUE(gzip.has_value());
    ASSERT_GE(gzip->size(), 2u);
    EXPECT_EQ((*gzip)[0], 0x1F);
    EXPECT_EQ((*gzip)[1], 0x8B);
    EXPECT_EQ(ZipHelper::Decompress(chunk), content);
    // A chunk packed elsewhere, here directly at level 9, must open as well, so Decompress may not
    // depend on details of Compress.
    EXPECT_EQ(ZipHelper::Decompress(
                  XXTEA::Encrypt(platform::Gzip::Compress(content, 9), GameConst::LUA_SECRET_KEY)),
              content);
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(ZipHelperTest, ChunksThatAreNotInTheLayerGiveLoggedNull) {
  const Bytes content = kContents[0];
  // The two failures lie in different layers: here the key is wrong, while further down the key is
  // right but the content is not gzip.
  EXPECT_EQ(ZipHelper::Decompress(XXTEA::Encrypt(platform::Gzip::Compress(content), "other")), std::nullopt);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "does not decipher under the script chunk key"));
  log().Clear();
  EXPECT_EQ(ZipHelper::Decompress(XXTEA::Encrypt(content, GameConst::LUA_SECRET_KEY)), std::nullopt);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Gzip"));
}

TEST_F(ZipHelperTest, CodecsGiveBackExactlyTheirInput) {
  // Works on a copy because Zip and TarCompress take a non-const reference and kContents is
  // constant.
  for (Bytes content : kContents) {
    EXPECT_EQ(ZipHelper::UnGZip(ZipHelper::GZip(content)), content);
    EXPECT_EQ(ZipHelper::UnBZip(ZipHelper::BZip(content)), content);
    Bytes zipped = ZipHelper::Zip(content, false);
    EXPECT_EQ(zipped[0], 0x78);
    // Read as one number, 0x78DA is 30938 = 31 * 998; a zlib header must be a multiple of 31, and
    // these flag bits mark the strongest compression.
    EXPECT_EQ(zipped[1], 0xDA) << "zlib header of level 9";
    EXPECT_EQ(ZipHelper::UnZip(zipped, false), content);
    std::optional<Bytes> tar = ZipHelper::TarCompress(content, false);
    ASSERT_TRUE(tar.has_value());
    EXPECT_EQ(ZipHelper::TarDeCompress(*tar, false), content);
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(ZipHelperTest, ClearFlagZeroesTheInputAndKeepsItsSize) {
  using Step = std::optional<Bytes> (*)(Bytes&, bool);
  struct Case {
    const char* name;
    Step step;
    Bytes input;
    Bytes output;
  };
  const Bytes content = kContents[0];
  Bytes forZip = content;
  Bytes forTar = content;
  const Bytes zipped = ZipHelper::Zip(forZip, false);
  const Bytes tarred = *ZipHelper::TarCompress(forTar, false);
  // Zip returns plain Bytes and needs a lambda to fit the Step type; the others already return an
  // optional. The expected outputs come from earlier calls, so the codecs must give equal bytes
  // for equal input.
  const std::vector<Case> cases = {
      {"Zip", [](Bytes& d, bool c) -> std::optional<Bytes> { return ZipHelper::Zip(d, c); }, content, zipped},
      {"UnZip", &ZipHelper::UnZip, zipped, content},
      {"TarCompress", &ZipHelper::TarCompress, content, tarred},
      {"TarDeCompress", &ZipHelper::TarDeCompress, tarred, content},
  };
  for (const Case& c : cases) {
    Bytes kept = c.input;
    EXPECT_EQ(c.step(kept, false), c.output) << c.name;
    EXPECT_EQ(kept, c.input) << c.name;
    Bytes cleared = c.input;
    EXPECT_EQ(c.step(cleared, true), c.output) << c.name;
    // The result was right although the input is now all zeros, so clearing must happen after the
    // data has been read.
    EXPECT_EQ(cleared, Bytes(c.input.size(), 0)) << c.name;
  }
}

TEST_F(ZipHelperTest, DamagedStreamsGiveLoggedNull) {
  Bytes junk = base::ToBytes("not a stream of any kind");
  EXPECT_EQ(ZipHelper::UnGZip(junk), std::nullopt);
  EXPECT_EQ(ZipHelper::UnZip(junk, false), std::nullopt);
  EXPECT_EQ(ZipHelper::UnBZip(junk), std::nullopt);
  EXPECT_EQ(ZipHelper::TarDeCompress(junk, false), std::nullopt);
  EXPECT_EQ(ErrorCount(), 4u);
}

}  // namespace
