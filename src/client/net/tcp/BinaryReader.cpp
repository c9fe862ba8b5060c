/*
 * Decodes typed values from a shared memory stream, starting at its current position. The
 * fixed-width reads go through one helper that assembles an unsigned value from bytes, and the
 * signed and floating-point reads reinterpret its bits. ReadString takes several stream reads, so
 * it restores the position itself when one of them fails.
 */
#include "client/net/tcp/BinaryReader.h"

#include <array>
#include <bit>

namespace CustomDataStruct {

// Shifting by index makes the result independent of the host's byte order: bytes 34 12 give 0x34 |
// 0x12 << 8 = 0x1234.
template <class Unsigned>
Unsigned BinaryReader::ReadLittleEndian() {
  std::array<std::uint8_t, sizeof(Unsigned)> bytes{};
  stream_->ReadExactly(bytes);
  Unsigned bits = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) bits |= static_cast<Unsigned>(Unsigned{bytes[i]} << (8 * i));
  return bits;
}

bool BinaryReader::ReadBoolean() {
  return ReadByte() != 0;
}
std::uint8_t BinaryReader::ReadByte() {
  return ReadLittleEndian<std::uint8_t>();
}
std::int8_t BinaryReader::ReadSByte() {
  return static_cast<std::int8_t>(ReadLittleEndian<std::uint8_t>());
}
std::int16_t BinaryReader::ReadInt16() {
  return static_cast<std::int16_t>(ReadLittleEndian<std::uint16_t>());
}
std::uint16_t BinaryReader::ReadUInt16() {
  return ReadLittleEndian<std::uint16_t>();
}
std::int32_t BinaryReader::ReadInt32() {
  return static_cast<std::int32_t>(ReadLittleEndian<std::uint32_t>());
}
std::uint32_t BinaryReader::ReadUInt32() {
  return ReadLittleEndian<std::uint32_t>();
}
std::int64_t BinaryReader::ReadInt64() {
  return static_cast<std::int64_t>(ReadLittleEndian<std::uint64_t>());
}
std::uint64_t BinaryReader::ReadUInt64() {
  return ReadLittleEndian<std::uint64_t>();
}
float BinaryReader::ReadSingle() {
  return std::bit_cast<float>(ReadLittleEndian<std::uint32_t>());
}
double BinaryReader::ReadDouble() {
  return std::bit_cast<double>(ReadLittleEndian<std::uint64_t>());
}

std::string BinaryReader::ReadString() {
  // Remembered because the prefix is consumed byte by byte, so a later failure has to undo reads
  // that succeeded.
  const std::int64_t start = stream_->Position();
  std::uint64_t length = 0;
  for (int group = 0;; ++group) {
    if (group == 5) {
      stream_->SetPosition(start);
      throw std::runtime_error("Too many bytes in what should have been a 7-bit encoded integer.");
    }
    std::uint8_t byte = 0;
    try {
      byte = ReadByte();
    } catch (const EndOfStreamError&) {
      stream_->SetPosition(start);
      throw;
    }
    // Five groups can carry 35 bits; the 64-bit sum keeps the excess for the range check below.
    // Bytes AC 02 give 0x2c + (2 << 7) = 300.
    length |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * group);
    if ((byte & 0x80) == 0) break;
  }
  if (length > 0x7fffffff) {
    stream_->SetPosition(start);
    throw std::runtime_error("The string length " + std::to_string(length) + " is out of range.");
  }
  std::string text(static_cast<std::size_t>(length), '\0');
  try {
    stream_->ReadExactly(std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  } catch (const EndOfStreamError&) {
    stream_->SetPosition(start);
    throw;
  }
  return text;
}

base::Bytes BinaryReader::ReadBytes(int count) {
  if (count < 0) throw std::out_of_range("Non-negative number required.");
  base::Bytes bytes(static_cast<std::size_t>(count));
  // Trims the array to what was read: asking for 10 with 4 left returns 4 bytes.
  bytes.resize(stream_->Read(bytes));
  return bytes;
}

}  // namespace CustomDataStruct
