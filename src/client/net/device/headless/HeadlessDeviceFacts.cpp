/*
 * Fills a DeviceFacts entirely from constants, so each call returns an equal, independent value. A
 * field added to the struct keeps its default here until it is assigned too.
 */
#include "client/net/device/headless/HeadlessDeviceFacts.h"

namespace device {

DeviceFacts HeadlessDeviceFacts() {
  DeviceFacts facts;
  facts.deviceType = "Handheld";
  // In MB, so 8 GB; the graphics memory below is 2 GB.
  facts.systemMemorySize = 8192;
  facts.operatingSystem = "Keel headless 1.0 / API-34";
  facts.graphicsDeviceID = 4096;
  facts.graphicsDeviceName = "Keel Headless GPU";
  facts.graphicsDeviceType = "Vulkan";
  facts.graphicsDeviceVendor = "Keel";
  facts.graphicsDeviceVendorID = 20556;
  facts.graphicsDeviceVersion = "Vulkan 1.3.0 [headless]";
  facts.graphicsMemorySize = 2048;
  facts.graphicsMultiThreaded = true;
  facts.supportedRenderTargetCount = 8;
  facts.astcBlockSizes = {4, 5, 6, 8, 10, 12};
  return facts;
}

}  // namespace device
