// Reads the typed values that BinaryWriter writes, from a memory stream. A read past the end throws
// EndOfStreamError and leaves the position where it was.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/Bytes.h"
#include "client/net/tcp/MemoryStream.h"

namespace CustomDataStruct {

class BinaryReader {
 public:
  explicit BinaryReader(std::shared_ptr<MemoryStream> stream) : stream_(std::move(stream)) {}

  bool ReadBoolean();
  std::uint8_t ReadByte();
  std::int8_t ReadSByte();
  std::int16_t ReadInt16();
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  std::uint64_t ReadUInt64();
  float ReadSingle();
  double ReadDouble();
  // A length of more than five 7-bit groups, or above 2^31 - 1, throws std::runtime_error.
  std::string ReadString();
  // Up to `count` bytes, fewer at the end of the stream; a negative count throws std::out_of_range.
  base::Bytes ReadBytes(int count);

 private:
  template <class Unsigned>
  Unsigned ReadLittleEndian();

  std::shared_ptr<MemoryStream> stream_;
};

}  // namespace CustomDataStruct
