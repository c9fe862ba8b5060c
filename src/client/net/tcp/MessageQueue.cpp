/*
 * Passes byte arrays between threads by moving them in and out of a list under one mutex. Arrays
 * that are never collected go back to the buffer pool through Dispose.
 */
#include "client/net/tcp/MessageQueue.h"

#include <iterator>

#include "client/net/tcp/StreamBufferPool.h"

namespace Networks {

void MessageQueue::Add(base::Bytes message) {
  std::lock_guard lock(mMutex);
  mMessageList.push_back(std::move(message));
}

void MessageQueue::AddAll(std::vector<base::Bytes>& messages) {
  std::lock_guard lock(mMutex);
  for (base::Bytes& message : messages) mMessageList.push_back(std::move(message));
  // The moved-from arrays are dropped, leaving the caller an empty vector.
  messages.clear();
}

void MessageQueue::MoveTo(std::vector<base::Bytes>& list) {
  std::lock_guard lock(mMutex);
  // Appended after what `list` already holds; the arrays themselves are not copied.
  list.insert(list.end(), std::make_move_iterator(mMessageList.begin()),
              std::make_move_iterator(mMessageList.end()));
  mMessageList.clear();
}

bool MessageQueue::Empty() {
  std::lock_guard lock(mMutex);
  return mMessageList.empty();
}

void MessageQueue::Dispose() {
  std::lock_guard lock(mMutex);
  for (base::Bytes& message : mMessageList)
    CustomDataStruct::StreamBufferPool::RecycleBuffer(std::move(message));
  mMessageList.clear();
}

}  // namespace Networks
