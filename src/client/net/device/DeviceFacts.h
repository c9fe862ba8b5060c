// The device and graphics facts that the device text reports, as the platform gives them. The host sets
// them once; the headless build's fixed values are in headless/, never the real machine's, so that what
// tests read is the same everywhere.
#pragma once

#include <set>
#include <string>

namespace device {

struct DeviceFacts {
  std::string deviceType;    // the platform's name of the kind: "Handheld", "Desktop", ...
  int systemMemorySize = 0;  // MB
  std::string operatingSystem;
  int graphicsDeviceID = 0;
  std::string graphicsDeviceName;
  std::string graphicsDeviceType;  // the graphics API's name
  std::string graphicsDeviceVendor;
  int graphicsDeviceVendorID = 0;
  std::string graphicsDeviceVersion;
  int graphicsMemorySize = 0;  // MB
  bool graphicsMultiThreaded = false;
  int supportedRenderTargetCount = 0;
  std::set<int> astcBlockSizes;  // N of the supported NxN ASTC formats

  static const DeviceFacts& Current();
  static void SetCurrent(DeviceFacts facts);
};

}  // namespace device
