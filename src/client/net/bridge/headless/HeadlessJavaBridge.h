// The Java bridge of the headless build: Java classes are C++ stand-ins registered by name, and every
// call is recorded for the tests, with the arguments a class marks as secret recorded only by length.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/net/bridge/JavaBridge.h"

namespace bridge {

struct JavaCall {
  std::string className;
  std::string method;
  std::vector<std::string>
      arguments;  // a secret one reads "<secret: N bytes>"; a static call's number as text
  bool isStatic = false;
};

// What a stand-in Java class does when the client calls it.
class HeadlessJavaClass {
 public:
  virtual ~HeadlessJavaClass() = default;
  virtual void Call(const std::string& method, const std::vector<std::string>& arguments) = 0;
  virtual void CallStatic(const std::string& method, double argument) = 0;
  // (method, argument index) pairs never to be recorded in the clear.
  virtual std::set<std::pair<std::string, std::size_t>> SecretArguments() const { return {}; }
};

class HeadlessJavaBridge : public JavaBridge {
 public:
  using JavaBridge::JavaBridge;

  // Objects of the class share the stand-in.
  void RegisterClass(std::string className, std::shared_ptr<HeadlessJavaClass> standIn);
  std::shared_ptr<JavaObject> NewObject(const std::string& className) override;

  std::vector<JavaCall> Calls() const;
  // Thread-safe objects record through this.
  void Record(JavaCall call);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<HeadlessJavaClass>> classes_;
  std::vector<JavaCall> calls_;
};

}  // namespace bridge
