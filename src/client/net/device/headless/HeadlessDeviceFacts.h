// The fixed facts of the headless client: a mid-range handheld with a Vulkan device and every ASTC size.
#pragma once

#include "client/net/device/DeviceFacts.h"

namespace device {

DeviceFacts HeadlessDeviceFacts();

}  // namespace device
