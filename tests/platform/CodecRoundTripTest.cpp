/*
 * Compresses a buffer with Gzip, Zlib and Bzip2 in turn, decompresses the result and compares it
 * with the original. Codecs() wraps the static calls in function objects, Cases() crosses them
 * with seven inputs into 21 parameters, and one parameterised test runs the lot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "CodecTestSupport.h"
#include "platform/codec/Bzip2.h"
#include "platform/codec/Gzip.h"
#include "platform/codec/Zlib.h"

namespace platform {
namespace {

struct Codec {
  std::string name;
  std::function<base::Bytes(base::ByteView)> compress;
  std::function<base::Result<base::Bytes>(base::ByteView)> decompress;
};

struct RoundTrip {
  Codec codec;
  std::string input;
  base::Bytes data;
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter is reported as
// "Gzip Step" and not as a dump of the object's bytes.
void PrintTo(const RoundTrip& c, std::ostream* out) {
  *out << c.codec.name << " " << c.input;
}

std::vector<Codec> Codecs() {
  return {
      {"Gzip", [](base::ByteView d) { return Gzip::Compress(d); },
       [](base::ByteView d) { return Gzip::Decompress(d); }},
      {"Zlib", [](base::ByteView d) { return Zlib::Compress(d); },
       [](base::ByteView d) { return Zlib::Decompress(d); }},
      {"Bzip2", [](base::ByteView d) { return Bzip2::Compress(d); },
       [](base::ByteView d) { return Bzip2::Decompress(d); }},
  };
}

// Sizes around the 2048-byte step and well past it, in both compressible and incompressible forms: a lost
// or repeated step shows as a length or content mismatch.
std::vector<RoundTrip> Cases() {
  std::vector<std::pair<std::string, base::Bytes>> inputs = {
      {"Empty", {}},
      {"OneByte", {0x42}},
      {"StepMinusOne", testing::RandomBytes(2047)},
      {"Step", testing::RandomBytes(2048)},
      {"StepPlusOne", testing::RandomBytes(2049)},
      {"RandomMiB", testing::RandomBytes(1 << 20)},
      {"RepetitiveMiB", base::Bytes(1 << 20, 'a')},
  };
  std::vector<RoundTrip> cases;
  for (const Codec& codec : Codecs()) {
    // Codec and data are copied into the case, so no parameter refers to the local inputs.
    for (const auto& [name, data] : inputs) cases.push_back({codec, name, data});
  }
  return cases;
}

class CodecRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodecRoundTripTest, GivesBackEveryByte) {
  const RoundTrip& c = GetParam();
  base::Result<base::Bytes> back = c.codec.decompress(c.codec.compress(c.data));
  // Must stop the test here: the lines below dereference the result.
  ASSERT_TRUE(back.Ok()) << back.Error();
  EXPECT_EQ(back->size(), c.data.size());
  // Compared inside EXPECT_TRUE, so a mismatch prints no buffer contents.
  EXPECT_TRUE(*back == c.data);
}

// gtest accepts just letters, digits and underscores in these suffixes and needs them unique, as
// in "GzipStepPlusOne".
INSTANTIATE_TEST_SUITE_P(Sizes, CodecRoundTripTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.codec.name + info.param.input; });

}  // namespace
}  // namespace platform
