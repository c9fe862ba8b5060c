/*
 * Copies bytes into and out of a shared array of fixed length, moving one position that reads and
 * writes have in common. Write and ReadExactly check the whole range first and so do all or
 * nothing, while Read takes what is left.
 */
#include "client/net/tcp/MemoryStream.h"

#include <algorithm>
#include <string>

namespace CustomDataStruct {

void MemoryStream::SetPosition(std::int64_t position) {
  if (position < 0) throw std::out_of_range("Non-negative number required.");
  position_ = position;
}

void MemoryStream::Write(base::ByteView bytes) {
  const std::int64_t end = position_ + static_cast<std::int64_t>(bytes.size());
  if (end > Length()) {
    throw std::out_of_range("Memory stream is not expandable: " + std::to_string(bytes.size()) +
                            " bytes at position " + std::to_string(position_) + " of " +
                            std::to_string(Length()));
  }
  std::copy(bytes.begin(), bytes.end(), buffer_->begin() + position_);
  position_ = end;
}

void MemoryStream::ReadExactly(std::span<std::uint8_t> into) {
  if (position_ + static_cast<std::int64_t>(into.size()) > Length()) throw EndOfStreamError();
  Read(into);
}

std::size_t MemoryStream::Read(std::span<std::uint8_t> into) {
  // The position may lie past the end, so the remainder is clamped: position 12 in 10 bytes gives
  // 0, not -2.
  const std::int64_t left = std::max<std::int64_t>(0, Length() - position_);
  const auto count =
      static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(into.size())));
  std::copy_n(buffer_->begin() + position_, count, into.begin());
  position_ += static_cast<std::int64_t>(count);
  return count;
}

}  // namespace CustomDataStruct
