// The device's Java side as the client reaches it: objects made by class name, whose instance methods
// take texts and whose static methods take a number, and texts that Java sends to a method of a named
// scene node. Java may send from any thread; each text reaches the node on the main thread, in the
// input phase of the next frame. The host makes one bridge per world current; the headless build's
// backend is in headless/.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/World.h"

namespace bridge {

class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual void Call(const std::string& method, const std::vector<std::string>& arguments) = 0;
  virtual void CallStatic(const std::string& method, double argument) = 0;
};

// A component that takes Java's texts: the bridge hands each text for its node to every such component
// of the node, with the method name Java gave.
class JavaMessageReceiver {
 public:
  virtual ~JavaMessageReceiver() = default;
  // False when the component has no method of that name.
  virtual bool ReceiveJavaMessage(const std::string& method, const std::string& text) = 0;
};

class JavaBridge {
 public:
  explicit JavaBridge(engine::World& world);
  virtual ~JavaBridge();
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  // The bridge the host made current, or null on a platform without Java.
  static JavaBridge* Current();
  static void SetCurrent(JavaBridge* bridge);
  // Unique per bridge made in this process, so holders of its objects can tell a new bridge.
  std::uint64_t Id() const { return id_; }

  // A new object of the class; null, logged, when Java has no such class.
  virtual std::shared_ptr<JavaObject> NewObject(const std::string& className) = 0;

  // Any thread: queued for the next frame. A node that is missing then, or has no receiver of that
  // method, is logged and the text dropped.
  void SendMessage(std::string nodeName, std::string method, std::string text);

 private:
  struct Message {
    std::string nodeName;
    std::string method;
    std::string text;
  };
  void Deliver();

  engine::World& world_;
  const std::uint64_t id_;
  engine::World::HookId hook_ = 0;
  std::mutex mutex_;
  std::vector<Message> queued_;
};

}  // namespace bridge
