/*
 * Holds one process-wide set of facts, which starts with the headless values. SetCurrent assigns
 * into that same object, so references obtained earlier from Current see the new values.
 */
#include "client/net/device/DeviceFacts.h"

#include "client/net/device/headless/HeadlessDeviceFacts.h"

namespace device {
namespace {

DeviceFacts& Facts() {
  static DeviceFacts facts = HeadlessDeviceFacts();
  return facts;
}

}  // namespace

const DeviceFacts& DeviceFacts::Current() {
  return Facts();
}
void DeviceFacts::SetCurrent(DeviceFacts facts) {
  Facts() = std::move(facts);
}

}  // namespace device
