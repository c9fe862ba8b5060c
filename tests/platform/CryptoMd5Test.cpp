/*
 * Checks MD5 through its three entrances: Hex for bytes in memory, HexOfFile for a file, and
 * Update with FinishHex for data that arrives in pieces. All three must agree with the published
 * digests, and a large file must agree with the system's md5sum. An Md5 object can be reused after
 * FinishHex.
 */
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

#include <string>

#include "CodecTestSupport.h"

namespace platform {
namespace {

using testing::ScratchFolder;

struct Vector {
  std::string text;
  std::string digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(CryptoMd5Test, MatchesTheRfc1321SuiteInEveryForm) {
  ScratchFolder scratch;
  for (const Vector& v : kRfc1321) {
    EXPECT_EQ(Md5::Hex(base::ToBytes(v.text)), v.digest) << "bytes of '" << v.text << "'";

    // Writing truncates the file, so nothing of the previous vector remains.
    testing::WriteFile(scratch / "vector.txt", v.text);
    base::Result<std::string> ofFile = Md5::HexOfFile(scratch / "vector.txt");
    ASSERT_TRUE(ofFile.Ok()) << ofFile.Error();
    EXPECT_EQ(*ofFile, v.digest) << "file of '" << v.text << "'";

    Md5 pieces;
    // For the empty text this loop never runs, so FinishHex must also work without any Update. The
    // 80-character text makes the pieces cross MD5's 64-byte block.
    for (char c : v.text) pieces.Update(base::ToBytes(std::string(1, c)));
    EXPECT_EQ(pieces.FinishHex(), v.digest) << "byte by byte '" << v.text << "'";
  }
}

TEST(CryptoMd5Test, FinishingStartsAFreshDigest) {
  Md5 md5;
  md5.Update(base::ToBytes("message "));
  md5.Update(base::ToBytes("digest"));
  EXPECT_EQ(md5.FinishHex(), "f96b697d7cb7938d525a2f31aaf161d0");
  md5.Update(base::ToBytes("abc"));
  EXPECT_EQ(md5.FinishHex(), "900150983cd24fb0d6963f7d28e17f72");
  // Nothing was added since the last finish, so this is the digest of the empty text.
  EXPECT_EQ(md5.FinishHex(), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(CryptoMd5Test, AFileLargerThanTheReadBufferMatchesMd5sum) {
  ScratchFolder scratch;
  // The 5 extra bytes leave a partial 64-byte block at the end of the file.
  testing::WriteFile(scratch / "large.bin", testing::RandomBytes(3 * 1024 * 1024 + 5));
  testing::ToolRun reference = testing::RunTool("md5sum " + testing::Quoted(scratch / "large.bin"));
  ASSERT_EQ(reference.exitCode, 0);
  base::Result<std::string> digest = Md5::HexOfFile(scratch / "large.bin");
  ASSERT_TRUE(digest.Ok()) << digest.Error();
  // md5sum prints the 32 hex digits first and the file name after them.
  EXPECT_EQ(*digest, base::ToString(reference.output).substr(0, 32));
}

TEST(CryptoMd5Test, AMissingFileIsAnErrorNamingIt) {
  ScratchFolder scratch;
  base::Result<std::string> digest = Md5::HexOfFile(scratch / "missing.bin");
  ASSERT_FALSE(digest.Ok());
  // The error must name the file, so that a caller can pass it on as it is.
  EXPECT_NE(digest.Error().find("missing.bin"), std::string::npos) << digest.Error();
}

}  // namespace
}  // namespace platform
