/*
 * Encodes typed values into a shared memory stream at its current position. Signed and
 * floating-point values are turned into unsigned ones of the same width, which one helper splits
 * into bytes; strings get a length prefix. Each value reaches the stream in a single Write call.
 */
#include "client/net/tcp/BinaryWriter.h"

#include <array>
#include <bit>
#include <vector>

namespace CustomDataStruct {

// The lowest byte goes first whatever the host's byte order: 0x1234 is written as 34 12.
template <class Unsigned>
void BinaryWriter::WriteLittleEndian(Unsigned bits) {
  std::array<std::uint8_t, sizeof(Unsigned)> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  stream_->Write(bytes);
}

void BinaryWriter::WriteBoolean(bool value) {
  WriteByte(value ? 1 : 0);
}
void BinaryWriter::WriteByte(std::uint8_t value) {
  WriteLittleEndian(value);
}
void BinaryWriter::WriteSByte(std::int8_t value) {
  WriteLittleEndian(static_cast<std::uint8_t>(value));
}
void BinaryWriter::WriteInt16(std::int16_t value) {
  WriteLittleEndian(static_cast<std::uint16_t>(value));
}
void BinaryWriter::WriteUInt16(std::uint16_t value) {
  WriteLittleEndian(value);
}
void BinaryWriter::WriteInt32(std::int32_t value) {
  WriteLittleEndian(static_cast<std::uint32_t>(value));
}
void BinaryWriter::WriteUInt32(std::uint32_t value) {
  WriteLittleEndian(value);
}
void BinaryWriter::WriteInt64(std::int64_t value) {
  WriteLittleEndian(static_cast<std::uint64_t>(value));
}
void BinaryWriter::WriteUInt64(std::uint64_t value) {
  WriteLittleEndian(value);
}
void BinaryWriter::WriteSingle(float value) {
  WriteLittleEndian(std::bit_cast<std::uint32_t>(value));
}
void BinaryWriter::WriteDouble(double value) {
  WriteLittleEndian(std::bit_cast<std::uint64_t>(value));
}
void BinaryWriter::WriteBytes(base::ByteView bytes) {
  stream_->Write(bytes);
}

void BinaryWriter::WriteString(std::string_view value) {
  // Length and text go out in one write, so a string that does not fit leaves the stream as it was.
  std::vector<std::uint8_t> bytes;
  // Five is the longest prefix a 32-bit length can need, at seven bits per byte.
  bytes.reserve(value.size() + 5);
  auto length = static_cast<std::uint32_t>(value.size());
  while (length >= 0x80) {
    // The cast keeps the low eight bits, with the top one set to announce another byte. For 300
    // this pushes 0xAC, then 300 >> 7 = 2 ends the loop and is pushed as 02.
    bytes.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  bytes.push_back(static_cast<std::uint8_t>(length));
  bytes.insert(bytes.end(), value.begin(), value.end());
  stream_->Write(bytes);
}

}  // namespace CustomDataStruct
