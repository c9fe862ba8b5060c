#include "client/net/NetRegistration.h"

#include "client/net/AesCrypto.h"
#include "client/net/AlyDict.h"
#include "client/net/AlyList.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/GameNet.h"

void RegisterNetBindings(script::Binder& binder) {
  RegisterAesCryptoBindings(binder);
  RegisterGameNetBindings(binder);
  RegisterAlyListBindings(binder);
  RegisterAlyDictBindings(binder);
  RegisterAnalyticsToolsBindings(binder);
}

void RegisterNetTypes() {
  GameNet::StaticType();
}
