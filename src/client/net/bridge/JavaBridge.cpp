/*
 * Carries texts from Java's threads to the components of scene nodes. SendMessage only queues
 * under the mutex; the frame hook, held from constructor to destructor, runs Deliver, which hands
 * out the texts in the order they were queued.
 */
#include "client/net/bridge/JavaBridge.h"

#include <atomic>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace bridge {
namespace {

constexpr const char* kDomain = "JavaBridge";
JavaBridge* current = nullptr;
// Incremented before use, so the first id is 1 and the 0 a CachedJavaObject starts with matches no
// bridge.
std::atomic<std::uint64_t> lastId{0};

}  // namespace

JavaBridge::JavaBridge(engine::World& world) : world_(world), id_(++lastId) {
  hook_ = world_.AddFrameHook(engine::FramePhase::Input, [this] { Deliver(); });
}

JavaBridge::~JavaBridge() {
  world_.RemoveFrameHook(hook_);
  // Another bridge may have been made current already, and must stay so.
  if (current == this) current = nullptr;
}

JavaBridge* JavaBridge::Current() {
  return current;
}
void JavaBridge::SetCurrent(JavaBridge* bridge) {
  current = bridge;
}

void JavaBridge::SendMessage(std::string nodeName, std::string method, std::string text) {
  std::lock_guard lock(mutex_);
  queued_.push_back({std::move(nodeName), std::move(method), std::move(text)});
}

void JavaBridge::Deliver() {
  std::vector<Message> messages;
  {
    std::lock_guard lock(mutex_);
    // Swapping under a short lock lets a receiver call SendMessage without deadlock; its text then
    // waits for the next Deliver.
    messages.swap(queued_);
  }
  for (const Message& message : messages) {
    engine::Node* node = world_.FindNode(message.nodeName);
    if (node == nullptr) {
      base::Log::Error(kDomain, "there is no node \"{0}\" for the message to {1}", message.nodeName,
                       message.method);
      continue;
    }
    bool received = false;
    for (engine::Component* component : node->GetComponents<engine::Component>()) {
      auto* receiver = dynamic_cast<JavaMessageReceiver*>(component);
      if (receiver == nullptr) continue;
      world_.Invoke(*component, "ReceiveJavaMessage", [&] {
        // The receiver stands left of the ||, so that it is called even when an earlier component
        // has already taken the text.
        received = receiver->ReceiveJavaMessage(message.method, message.text) || received;
      });
    }
    if (!received) {
      base::Log::Error(kDomain, "node \"{0}\" has no method {1} for Java's message", message.nodeName,
                       message.method);
    }
  }
}

}  // namespace bridge
