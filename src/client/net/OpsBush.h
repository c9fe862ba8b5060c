// The operations hook: extension points the client calls at fixed moments. The bodies are empty, but
// for the device's disk-space check; script hot-fixes of OpsBushManager::Get can give them meaning.
#pragma once

namespace script {
class Binder;
}

class OpsBush {
 public:
  virtual ~OpsBush() = default;
  virtual void OnGameInitEvent() {}
  virtual void OnBeforeLoadingEvent() {}
  virtual void OnAfterLoadingEvent() {}
  virtual void OnBeforeSpashLogoEvent() {}
  virtual void OnAfterSpashLogoEvent() {}
  virtual void OnBeforeSDKInitEvent() {}
  virtual void OnAfterSDKInitEvent() {}
  virtual void OnBeforeSDKRegistEvent() {}
  virtual void OnAfterSDKRegistEvent() {}
  virtual void OnGameCreatRoleEvent() {}
  virtual void OnGameUIShowEvent() {}
  virtual void OnGameRechargeEvent() {}
  // Megabytes the client is about to download.
  virtual void CheckGameDiskFull(double /*mbSize*/) {}
};

void RegisterOpsBushBindings(script::Binder& binder);
