// A Java class stand-in for the headless bridge that answers nothing: the bridge still records each call.
#pragma once

#include <string>
#include <vector>

#include "client/net/bridge/headless/HeadlessJavaBridge.h"

namespace keel::test {

class SilentJavaClass : public bridge::HeadlessJavaClass {
 public:
  void Call(const std::string&, const std::vector<std::string>&) override {}
  void CallStatic(const std::string&, double) override {}
};

}  // namespace keel::test
