/*
 * Shares the current chat SDK between threads as an atomic pointer, without taking ownership of
 * it.
 */
#include "client/net/sdk/ChatSdk.h"

#include <atomic>

namespace sdk {
namespace {

std::atomic<ChatSdk*> current{nullptr};

}  // namespace

ChatSdk* ChatSdk::Current() {
  return current.load();
}
void ChatSdk::SetCurrent(ChatSdk* chat) {
  current.store(chat);
}

}  // namespace sdk
