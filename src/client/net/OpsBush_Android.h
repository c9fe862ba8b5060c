// The operations hook of the device: the disk-space check goes to the static Java method
// "CheckGameDiskFull" of the class SDKUtility, which decides what to tell the player.
#pragma once

#include "client/net/OpsBush.h"
#include "client/net/bridge/CachedJavaObject.h"

class OpsBush_Android : public OpsBush {
 public:
  inline static const char* AndroidJavaClassName = "com.keel.player.SDKUtility";

  void CheckGameDiskFull(double mbSize) override;

 private:
  inline static bridge::CachedJavaObject JavaObj{AndroidJavaClassName};
};
