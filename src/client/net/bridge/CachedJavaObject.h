// A Java object made on first use and kept while the current bridge lives: a new bridge (a new world)
// gets a new object, never one that points into the old bridge.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/net/bridge/JavaBridge.h"

namespace bridge {

class CachedJavaObject {
 public:
  explicit CachedJavaObject(std::string className) : className_(std::move(className)) {}

  // Null, logged, when there is no bridge or no such class.
  JavaObject* Get();

 private:
  std::string className_;
  std::uint64_t bridgeId_ = 0;
  std::shared_ptr<JavaObject> object_;
};

}  // namespace bridge
