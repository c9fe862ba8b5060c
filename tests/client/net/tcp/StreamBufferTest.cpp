// Stream buffers and the exact-size pools: typed round trips in the wire format, the permission
// checks, a stream that never grows, and pooled arrays reused by exact size and zero-filled.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

#include "client/net/tcp/StreamBuffer.h"
#include "client/net/tcp/StreamBufferPool.h"

namespace CustomDataStruct {
namespace {

struct StringCase {
  const char* name;
  std::string text;
  // Each prefix byte carries seven bits of the length: 127 still fits one byte, 128 needs two, and
  // 16384, which is 2 to the power of 14, needs three.
  std::size_t lengthBytes;  // of the 7-bit length prefix
};

void PrintTo(const StringCase& c, std::ostream* os) {
  *os << c.name;
}

class StringRoundTripTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringRoundTripTest, LengthPrefixIsSevenBitGroups) {
  const StringCase& c = GetParam();
  // The stream cannot grow, so the size leaves eight bytes for a prefix that takes three at most
  // in these cases.
  StreamBuffer buffer(static_cast<int>(c.text.size() + 8), true, true);
  buffer.binaryWriter()->WriteString(c.text);
  // The position counts prefix and text together: for Length128 it is 2 + 128 = 130.
  EXPECT_EQ(buffer.Position(), static_cast<std::int64_t>(c.lengthBytes + c.text.size()));
  // Reading starts at the current position, so the stream has to be rewound after the write.
  buffer.ResetStream();
  EXPECT_EQ(buffer.binaryReader()->ReadString(), c.text);
}

// The prefix counts bytes, not characters. The Multibyte text has 9 characters but 19 bytes in
// UTF-8, which is still below 128 and so takes one prefix byte.
INSTANTIATE_TEST_SUITE_P(Lengths, StringRoundTripTest,
                         ::testing::Values(StringCase{"Empty", "", 1},
                                           StringCase{"Length127", std::string(127, 'a'), 1},
                                           StringCase{"Length128", std::string(128, 'b'), 2},
                                           StringCase{"Length16384", std::string(16384, 'c'), 3},
                                           StringCase{"Multibyte", "玩家 один ✓", 1}),
                         [](const ::testing::TestParamInfo<StringCase>& info) {
                           return std::string(info.param.name);
                         });

// The values take 4 + 1 + 2 + 8 + 4 + 4 + 8 + 1 = 32 bytes, so the buffer of 64 holds them all.
TEST(StreamBufferTest, TypedValuesGoOutLittleEndianAndComeBack) {
  StreamBuffer buffer(64, true, true);
  const std::shared_ptr<BinaryWriter> writer = buffer.binaryWriter();
  // All four bytes differ, so the byte checks below can tell the order: 04 comes first and 01
  // last.
  writer->WriteInt32(0x01020304);
  writer->WriteBoolean(true);
  writer->WriteInt16(-2);
  writer->WriteInt64(-1234567890123);
  // This is above 2147483647, the largest signed 32-bit value, so reading it back as signed would
  // show.
  writer->WriteUInt32(4000000000u);
  // 1.5 and -0.25 have exact binary forms, so the reads can be compared for plain equality.
  writer->WriteSingle(1.5f);
  writer->WriteDouble(-0.25);
  writer->WriteByte(255);
  EXPECT_EQ(buffer.GetBuffer()[0], 0x04);
  EXPECT_EQ(buffer.GetBuffer()[3], 0x01);
  // The integer fills indexes 0 to 3, so the boolean is at index 4 and is written as 1.
  EXPECT_EQ(buffer.GetBuffer()[4], 1);

  buffer.ResetStream();
  // The stream holds no type marks, so the reads must follow the order of the writes exactly.
  const std::shared_ptr<BinaryReader> reader = buffer.binaryReader();
  EXPECT_EQ(reader->ReadInt32(), 0x01020304);
  EXPECT_TRUE(reader->ReadBoolean());
  EXPECT_EQ(reader->ReadInt16(), -2);
  EXPECT_EQ(reader->ReadInt64(), -1234567890123);
  EXPECT_EQ(reader->ReadUInt32(), 4000000000u);
  EXPECT_EQ(reader->ReadSingle(), 1.5f);
  EXPECT_EQ(reader->ReadDouble(), -0.25);
  EXPECT_EQ(reader->ReadByte(), 255);
}

TEST(StreamBufferTest, TheStreamNeverGrowsAndReadsStopAtTheEnd) {
  // Six bytes take one 32-bit integer and leave two, so a second one would have to end at 8.
  StreamBuffer buffer(6, true, true);
  buffer.binaryWriter()->WriteInt32(7);
  EXPECT_THROW(buffer.binaryWriter()->WriteInt32(8), std::out_of_range);
  // The refused write leaves the position where it was, so no part of the value is consumed or
  // skipped.
  EXPECT_EQ(buffer.Position(), 4);
  EXPECT_EQ(buffer.size(), 6);
  buffer.SetPosition(4);
  // Only two bytes are left after position 4. The failed read does not move the position either.
  EXPECT_THROW(buffer.binaryReader()->ReadInt32(), EndOfStreamError);
  EXPECT_EQ(buffer.Position(), 4);
  // Offset 5 plus 3 bytes ends at 8, past the size of 6.
  EXPECT_THROW(buffer.CopyFrom(base::ToBytes("abc"), 0, 5, 3), std::out_of_range);
}

TEST(StreamBufferTest, PermissionsAndSizesAreChecked) {
  EXPECT_THROW(StreamBuffer(0, true, true), std::invalid_argument);
  // The write flag comes before the read flag, so this buffer can be read but not written.
  StreamBuffer readOnly(4, false, true);
  EXPECT_THROW(readOnly.binaryWriter(), std::logic_error);
  // With both permissions gone even the raw stream is refused, not just the reader and the writer.
  readOnly.SetOperate(false, false);
  EXPECT_THROW(readOnly.memStream(), std::logic_error);
  EXPECT_THROW(readOnly.binaryReader(), std::logic_error);
}

TEST(StreamBufferTest, AReaderKeptPastDisposeStillWorksOnItsArray) {
  StreamBuffer buffer(4, true, true);
  buffer.binaryWriter()->WriteInt32(42);
  const std::shared_ptr<BinaryReader> reader = buffer.binaryReader();
  // The write left the position at 4, the end of the buffer. The rewind must come before Dispose,
  // so that the kept reader starts at the value.
  buffer.ResetStream();
  buffer.Dispose();
  EXPECT_EQ(reader->ReadInt32(), 42);
  // The buffer itself gives up its array and reports size 0, while the reader still holds on to
  // the data.
  EXPECT_EQ(buffer.size(), 0);
}

TEST(StreamBufferPoolTest, ArraysAreReusedByExactSizeAndZeroFilled) {
  // The filler is not zero, so the zeros checked further down can only come from the pool clearing
  // the array.
  base::Bytes array(16, 0xab);
  // The address is noted before the move. Moving a vector keeps its allocation, so the address
  // identifies the array when it comes back.
  const std::uint8_t* data = array.data();
  StreamBufferPool::RecycleBuffer(std::move(array));
  // A request for 17 bytes must not be met from the array of 16: sizes are matched exactly.
  const base::Bytes other = StreamBufferPool::GetBuffer(17);
  EXPECT_NE(other.data(), data);
  const base::Bytes again = StreamBufferPool::GetBuffer(16);
  EXPECT_EQ(again.data(), data);
  EXPECT_EQ(again, base::Bytes(16, 0));
  EXPECT_THROW(StreamBufferPool::GetBuffer(0), std::invalid_argument);
}

TEST(StreamBufferPoolTest, EmptyArraysAreNotPooledAndDeepCopiesAreFresh) {
  // The pool is static and shared by the tests in this process, so counts are compared with a
  // starting value instead of with zero.
  const int before = StreamBufferPool::bufferCount();
  StreamBufferPool::RecycleBuffer(base::Bytes());
  EXPECT_EQ(StreamBufferPool::bufferCount(), before);
  // A null input stays null, while an empty array gives an empty array; the two cases must not be
  // merged.
  EXPECT_FALSE(StreamBufferPool::DeepCopy(std::nullopt));
  EXPECT_EQ(StreamBufferPool::DeepCopy(base::Bytes()), base::Bytes());
  EXPECT_EQ(StreamBufferPool::DeepCopy(base::ToBytes("abc")), base::ToBytes("abc"));
}

TEST(StreamBufferPoolTest, TheArrayPoolStopsTakingArraysPastItsLimit) {
  const int before = StreamBufferPool::bufferCount();
  for (int i = 0; i < StreamBufferPool::BUFFER_POOL_SIZE + 100; ++i)
    StreamBufferPool::RecycleBuffer(base::Bytes(12345, 1));
  // The count settles one above BUFFER_POOL_SIZE although the loop offers 100 arrays more than
  // that. The max covers a pool that earlier tests had already filled further.
  EXPECT_EQ(StreamBufferPool::bufferCount(), std::max(before, StreamBufferPool::BUFFER_POOL_SIZE + 1));
}

TEST(StreamBufferPoolTest, StreamBuffersComeBackRewoundWithNewFlags) {
  std::shared_ptr<StreamBuffer> buffer = StreamBufferPool::GetStream(32, true, true);
  buffer->binaryWriter()->WriteInt32(9);
  // The raw pointer outlives the handover to the pool and serves only to recognise the object when
  // it is given out again.
  StreamBuffer* raw = buffer.get();
  StreamBufferPool::RecycleStream(std::move(buffer));
  const std::shared_ptr<StreamBuffer> again = StreamBufferPool::GetStream(32, false, true);
  EXPECT_EQ(again.get(), raw);
  EXPECT_EQ(again->Position(), 0);
  EXPECT_FALSE(again->canWrite);
  // The 9 written by the previous user must be gone, so that no data passes from one user to the
  // next.
  EXPECT_EQ(again->GetBuffer(), base::Bytes(32, 0));
}

}  // namespace
}  // namespace CustomDataStruct
