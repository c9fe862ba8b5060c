// A locked queue of byte arrays between a TCP worker thread and its consumer.
#pragma once

#include <vector>

#include "base/Bytes.h"

namespace Networks {

class IMessageQueue {
 public:
  virtual ~IMessageQueue() = default;
  virtual void Add(base::Bytes message) = 0;
  // Appends every queued array to `list`, in order, and empties the queue.
  virtual void MoveTo(std::vector<base::Bytes>& list) = 0;
  virtual bool Empty() = 0;
};

}  // namespace Networks
