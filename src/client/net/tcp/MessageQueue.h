// The TCP client's packet and frame queue. Thread-safe.
#pragma once

#include <mutex>
#include <vector>

#include "client/net/tcp/IMessageQueue.h"

namespace Networks {

class MessageQueue : public IMessageQueue {
 public:
  explicit MessageQueue(std::size_t capacity) { mMessageList.reserve(capacity); }
  ~MessageQueue() override { Dispose(); }

  void Add(base::Bytes message) override;
  // All of them under one lock, so that a consumer takes them in one batch.
  void AddAll(std::vector<base::Bytes>& messages);
  void MoveTo(std::vector<base::Bytes>& list) override;
  bool Empty() override;
  // Returns every queued array to the byte-array pool. The queue keeps working afterwards, and every
  // call empties it, so nothing queued for one connection reaches the next.
  virtual void Dispose();

 private:
  std::mutex mMutex;
  std::vector<base::Bytes> mMessageList;
};

}  // namespace Networks
