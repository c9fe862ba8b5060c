// Builds the multi-line text of device, system and graphics facts that the scripts read through
// GameConst::GameSystemInfo.
#pragma once

#include <string>
#include <vector>

namespace script {
class Binder;
}

class GameSystemInfoGetter {
 public:
  // Built anew on every call.
  static std::string GetInfoString();
  // Every ASTC block size from 4x4 to 12x12 is supported.
  static bool IsSupportASTC();
  // Appends "first:second" and a line break for a pair; other lengths are ignored.
  static void GetMessage(const std::vector<std::string>& pair);

  inline static std::string infoStr;
  inline static std::string info;
};

void RegisterGameSystemInfoGetterBindings(script::Binder& binder);
