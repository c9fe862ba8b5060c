// A stream over the whole backing array of a stream buffer: it reads and writes at its position and
// never grows, so a write past the end fails instead of reallocating the array the buffer hands out.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "base/Bytes.h"

namespace CustomDataStruct {

// A read past the end of the stream.
class EndOfStreamError : public std::runtime_error {
 public:
  EndOfStreamError() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

class MemoryStream {
 public:
  explicit MemoryStream(std::shared_ptr<base::Bytes> buffer) : buffer_(std::move(buffer)) {}

  std::int64_t Position() const { return position_; }
  // A negative position throws std::out_of_range; one past the end is allowed, as for any stream.
  void SetPosition(std::int64_t position);
  std::int64_t Length() const { return static_cast<std::int64_t>(buffer_->size()); }

  // Throws std::out_of_range when the bytes do not fit before the end; nothing is written then.
  void Write(base::ByteView bytes);
  // Throws EndOfStreamError when fewer bytes remain; the position stays.
  void ReadExactly(std::span<std::uint8_t> into);
  // Up to into.size() bytes; the count read.
  std::size_t Read(std::span<std::uint8_t> into);

 private:
  std::shared_ptr<base::Bytes> buffer_;  // shared with its stream buffer, so a script may outlive either
  std::int64_t position_ = 0;
};

}  // namespace CustomDataStruct
