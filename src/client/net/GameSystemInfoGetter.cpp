/*
 * Composes a labelled text, one line per fact, in the shared static string info: GetInfoString
 * clears it, GetMessage appends each pair, and the caller gets a copy. A GetMessage call from
 * elsewhere adds to the text last built, until the next GetInfoString clears it. As info is shared
 * without a lock, the calls must not overlap across threads.
 */
#include "client/net/GameSystemInfoGetter.h"

#include <array>

#include "client/core/Util.h"
#include "client/net/device/DeviceFacts.h"

namespace {

// Without this overload a bool would convert to int and read as 1 or 0.
std::string Text(bool value) {
  return value ? "True" : "False";
}
std::string Text(int value) {
  return std::to_string(value);
}

}  // namespace

std::string GameSystemInfoGetter::GetInfoString() {
  const device::DeviceFacts& facts = device::DeviceFacts::Current();
  info.clear();
  info += "设备与系统信息:\n";
  GetMessage({"ASTC支持", Text(IsSupportASTC())});
  GetMessage({"设备模型", Util::GetDeviceModel()});
  GetMessage({"设备名称", Util::GetDeviceName()});
  GetMessage({"设备类型（PC电脑，掌上型）", facts.deviceType});
  GetMessage({"系统内存大小MB", Text(facts.systemMemorySize)});
  GetMessage({"操作系统", facts.operatingSystem});
  GetMessage({"设备唯一标识符", Util::GetDeviceUniqueIdentifier()});
  GetMessage({"显卡ID", Text(facts.graphicsDeviceID)});
  GetMessage({"显卡名称", facts.graphicsDeviceName});
  GetMessage({"显卡类型", facts.graphicsDeviceType});
  GetMessage({"显卡供应商", facts.graphicsDeviceVendor});
  GetMessage({"显卡供应唯一ID", Text(facts.graphicsDeviceVendorID)});
  GetMessage({"显卡版本号", facts.graphicsDeviceVersion});
  GetMessage({"显存大小MB", Text(facts.graphicsMemorySize)});
  GetMessage({"显卡是否支持多线程渲染", Text(facts.graphicsMultiThreaded)});
  GetMessage({"支持的渲染目标数量", Text(facts.supportedRenderTargetCount)});
  return info;
}

bool GameSystemInfoGetter::IsSupportASTC() {
  // All six sizes must be present: a device that lists 4, 5, 6, 8 and 10 but not 12 counts as
  // unsupported.
  constexpr std::array<int, 6> kBlockSizes{4, 5, 6, 8, 10, 12};
  const device::DeviceFacts& facts = device::DeviceFacts::Current();
  for (const int size : kBlockSizes) {
    if (!facts.astcBlockSizes.contains(size)) return false;
  }
  return true;
}

void GameSystemInfoGetter::GetMessage(const std::vector<std::string>& pair) {
  if (pair.size() != 2) return;
  info += pair[0] + ":" + pair[1] + "\n";
}
