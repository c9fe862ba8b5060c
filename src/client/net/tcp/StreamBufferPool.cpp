/*
 * Keeps returned stream buffers and byte arrays in one queue per exact size and lends them out
 * again, so a request for 100 bytes is not served by a pooled 128. Contents are zeroed on return,
 * so a reused entry looks like a new one. Streams and arrays have separate locks, and new memory
 * is allocated after the lock is released.
 */
#include "client/net/tcp/StreamBufferPool.h"

#include <algorithm>
#include <stdexcept>

namespace CustomDataStruct {
namespace {

void CheckSize(int expectedSize) {
  if (expectedSize <= 0) throw std::invalid_argument("expectedSize must > 0!");
}

}  // namespace

std::shared_ptr<StreamBuffer> StreamBufferPool::GetStream(int expectedSize, bool canWrite, bool canRead) {
  CheckSize(expectedSize);
  {
    std::lock_guard lock(streamLock_);
    auto found = streamPool_.find(expectedSize);
    if (found != streamPool_.end() && !found->second.empty()) {
      std::shared_ptr<StreamBuffer> buffer = std::move(found->second.front());
      found->second.pop_front();
      --streamCount_;
      // A pooled buffer still carries the flags of its last use.
      buffer->SetOperate(canWrite, canRead);
      return buffer;
    }
  }
  return std::make_shared<StreamBuffer>(expectedSize, canWrite, canRead);
}

void StreamBufferPool::RecycleStream(std::shared_ptr<StreamBuffer> buffer) {
  // A disposed buffer has size 0, a size GetStream refuses to look up.
  if (!buffer || buffer->size() == 0) return;
  std::lock_guard lock(streamLock_);
  buffer->ClearBuffer();
  // The stream object survives pooling, so without the rewind the next user would start at the old
  // position.
  buffer->ResetStream();
  ++streamCount_;
  streamPool_[buffer->size()].push_back(std::move(buffer));
}

base::Bytes StreamBufferPool::GetBuffer(int expectedSize) {
  CheckSize(expectedSize);
  {
    std::lock_guard lock(bufferLock_);
    auto found = bufferPool_.find(static_cast<std::size_t>(expectedSize));
    if (found != bufferPool_.end() && !found->second.empty()) {
      base::Bytes buffer = std::move(found->second.front());
      found->second.pop_front();
      --bufferCount_;
      return buffer;
    }
  }
  return base::Bytes(static_cast<std::size_t>(expectedSize), 0);
}

// A disposed buffer throws here, because GetBuffer refuses a size of 0.
base::Bytes StreamBufferPool::GetBuffer(const StreamBuffer& buffer) {
  base::Bytes copy = GetBuffer(buffer.size());
  std::copy(buffer.GetBuffer().begin(), buffer.GetBuffer().end(), copy.begin());
  return copy;
}

// A length of 0 or less throws invalid_argument before anything is copied; a range outside the
// buffer throws out_of_range from CopyTo.
base::Bytes StreamBufferPool::GetBuffer(const StreamBuffer& buffer, int start, int length) {
  base::Bytes copy = GetBuffer(length);
  buffer.CopyTo(copy, start, 0, length);
  return copy;
}

std::optional<base::Bytes> StreamBufferPool::DeepCopy(const std::optional<base::Bytes>& data) {
  if (!data) return std::nullopt;
  // Handled apart because GetBuffer would throw for a size of 0.
  if (data->empty()) return base::Bytes();
  base::Bytes copy = GetBuffer(static_cast<int>(data->size()));
  std::copy(data->begin(), data->end(), copy.begin());
  return copy;
}

void StreamBufferPool::RecycleBuffer(base::Bytes buffer) {
  if (buffer.empty()) return;
  // Tested before the lock, as a cheap bound: under concurrent recycling the pool may end a few over.
  if (bufferCount_.load() > BUFFER_POOL_SIZE) return;
  std::lock_guard lock(bufferLock_);
  std::fill(buffer.begin(), buffer.end(), 0);
  ++bufferCount_;
  const std::size_t length = buffer.size();
  bufferPool_[length].push_back(std::move(buffer));
}

}  // namespace CustomDataStruct
