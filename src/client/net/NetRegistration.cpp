/*
 * Gathers the registration of the networking and platform services in two calls. One hands the
 * same binder to each service's binding function in turn; the other touches the component types.
 */
#include "client/net/NetRegistration.h"

#include "client/net/AesCrypto.h"
#include "client/net/AlyDict.h"
#include "client/net/AlyList.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/ChatSDKBridge.h"
#include "client/net/CrashReportUtils.h"
#include "client/net/GameNet.h"
#include "client/net/GameSystemInfoGetter.h"
#include "client/net/LogTools.h"
#include "client/net/OpsBush.h"
#include "client/net/OpsBushManager.h"
#include "client/net/Tavrik.h"
#include "client/net/tcp/QoTcpNetwork.h"
#include "client/net/tcp/StreamBuffer.h"

// A service whose binding function is not called here is not bound by this call.
void RegisterNetBindings(script::Binder& binder) {
  RegisterAesCryptoBindings(binder);
  RegisterGameNetBindings(binder);
  RegisterAlyListBindings(binder);
  RegisterAlyDictBindings(binder);
  RegisterAnalyticsToolsBindings(binder);
  RegisterTavrikBindings(binder);
  RegisterOpsBushBindings(binder);
  RegisterOpsBushManagerBindings(binder);
  RegisterCrashReportUtilsBindings(binder);
  RegisterChatSDKBridgeBindings(binder);
  RegisterGameSystemInfoGetterBindings(binder);
  RegisterLogToolsBindings(binder);
  RegisterQoTcpNetworkBindings(binder);
  RegisterStreamBufferBindings(binder);
}

// GameNet and Tavrik are engine components; StaticType is called for its effect alone and its
// result is dropped.
void RegisterNetTypes() {
  GameNet::StaticType();
  Tavrik::StaticType();
}
