// Writes typed values to a memory stream as the game's packets carry them: little-endian integers and
// IEEE 754 floats at their natural widths, a boolean as one byte, a string as its UTF-8 byte count in
// 7-bit groups (least significant first, the high bit on every byte but the last) and then the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Bytes.h"
#include "client/net/tcp/MemoryStream.h"

namespace CustomDataStruct {

class BinaryWriter {
 public:
  explicit BinaryWriter(std::shared_ptr<MemoryStream> stream) : stream_(std::move(stream)) {}

  // Each throws std::out_of_range, writing nothing, when the value does not fit before the end.
  void WriteBoolean(bool value);
  void WriteByte(std::uint8_t value);
  void WriteSByte(std::int8_t value);
  void WriteInt16(std::int16_t value);
  void WriteUInt16(std::uint16_t value);
  void WriteInt32(std::int32_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteInt64(std::int64_t value);
  void WriteUInt64(std::uint64_t value);
  void WriteSingle(float value);
  void WriteDouble(double value);
  void WriteString(std::string_view value);
  void WriteBytes(base::ByteView bytes);

 private:
  template <class Unsigned>
  void WriteLittleEndian(Unsigned bits);

  std::shared_ptr<MemoryStream> stream_;
};

}  // namespace CustomDataStruct
