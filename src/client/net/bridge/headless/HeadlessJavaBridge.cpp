#include "client/net/bridge/headless/HeadlessJavaBridge.h"

#include "base/Format.h"
#include "base/Log.h"

namespace bridge {
namespace {

class HeadlessJavaObject : public JavaObject {
 public:
  HeadlessJavaObject(HeadlessJavaBridge& bridge, std::string className,
                     std::shared_ptr<HeadlessJavaClass> standIn)
      : bridge_(bridge), className_(std::move(className)), standIn_(std::move(standIn)) {}

  void Call(const std::string& method, const std::vector<std::string>& arguments) override {
    const auto secrets = standIn_->SecretArguments();
    JavaCall call{className_, method, arguments, false};
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
      if (secrets.contains({method, i})) {
        call.arguments[i] = "<secret: " + std::to_string(arguments[i].size()) + " bytes>";
      }
    }
    bridge_.Record(std::move(call));
    standIn_->Call(method, arguments);
  }

  void CallStatic(const std::string& method, double argument) override {
    bridge_.Record({className_, method, {base::Format("{0}", argument)}, true});
    standIn_->CallStatic(method, argument);
  }

 private:
  HeadlessJavaBridge& bridge_;
  std::string className_;
  std::shared_ptr<HeadlessJavaClass> standIn_;
};

}  // namespace

void HeadlessJavaBridge::RegisterClass(std::string className, std::shared_ptr<HeadlessJavaClass> standIn) {
  std::lock_guard lock(mutex_);
  classes_[std::move(className)] = std::move(standIn);
}

std::shared_ptr<JavaObject> HeadlessJavaBridge::NewObject(const std::string& className) {
  std::shared_ptr<HeadlessJavaClass> standIn;
  {
    std::lock_guard lock(mutex_);
    auto found = classes_.find(className);
    if (found != classes_.end()) standIn = found->second;
  }
  if (!standIn) {
    base::Log::Error("HeadlessJavaBridge", "there is no Java class {0}", className);
    return nullptr;
  }
  return std::make_shared<HeadlessJavaObject>(*this, className, std::move(standIn));
}

// Returns a copy taken under the lock, so calls recorded afterwards do not change it.
std::vector<JavaCall> HeadlessJavaBridge::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void HeadlessJavaBridge::Record(JavaCall call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

}  // namespace bridge
