// Exact-size pools of stream buffers and byte arrays, shared by the scripts and the TCP client's threads,
// so that packet traffic allocates nothing in steady state. Thread-safe.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "base/Bytes.h"
#include "client/net/tcp/StreamBuffer.h"

namespace CustomDataStruct {

class StreamBufferPool {
 public:
  // The array pool stops taking arrays once it holds more than this many.
  static constexpr int BUFFER_POOL_SIZE = 500;

  // Sizes of 0 or less throw std::invalid_argument "expectedSize must > 0!".
  // The oldest pooled buffer of exactly that size with the given flags, else a new one.
  static std::shared_ptr<StreamBuffer> GetStream(int expectedSize, bool canWrite, bool canRead);
  // Zero-filled and rewound, pooled under its size; null and empty buffers are ignored.
  static void RecycleStream(std::shared_ptr<StreamBuffer> buffer);

  // The oldest pooled array of exactly that length, else a new zero-filled one.
  static base::Bytes GetBuffer(int expectedSize);
  static base::Bytes GetBuffer(const StreamBuffer& buffer);
  static base::Bytes GetBuffer(const StreamBuffer& buffer, int start, int length);
  // Null for null, a new empty array for an empty one, else a pooled copy.
  static std::optional<base::Bytes> DeepCopy(const std::optional<base::Bytes>& data);
  // Zero-filled and pooled under its length; empty arrays are ignored and, past the limit, arrays dropped.
  static void RecycleBuffer(base::Bytes buffer);

  static int streamCount() { return streamCount_.load(); }
  static int bufferCount() { return bufferCount_.load(); }

 private:
  inline static std::mutex streamLock_;
  inline static std::map<int, std::deque<std::shared_ptr<StreamBuffer>>> streamPool_;
  inline static std::mutex bufferLock_;
  inline static std::map<std::size_t, std::deque<base::Bytes>> bufferPool_;
  inline static std::atomic<int> streamCount_{0};
  inline static std::atomic<int> bufferCount_{0};
};

}  // namespace CustomDataStruct
