/*
 * Publishes GameNet to the scripts as a component class: its instance, server URLs, timeout, abort
 * flag, request calls and cipher. HostServerUrl and the routine handle are left out here, as the
 * key-position table is.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/net/GameNet.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterGameNetBindings(script::Binder& binder) {
  using N = GameNet;
  // The callback type and the optional text appear in the signatures of GameNet's hot-fix slots.
  binder.AddHotfixType<ReponseDelegate>();
  binder.AddHotfixType<std::optional<std::string>>();
  // The key-position table stays out of the scripts' reach.
  script::Class<N>(binder, "GameNet")
      .Base<engine::Component>()
      .StaticProperty("Instance", &N::Instance)
      .StaticField("ServerUrl", &N::ServerUrl)
      .StaticField("RemoteAuditServerUrl", &N::RemoteAuditServerUrl)
      .StaticField("timeout", &N::timeout)
      .Field("isAbortAll", &N::isAbortAll)
      .Property("IsReachable", &N::IsReachable)
      .Method("Init", &N::Init)
      .Method("SendShort", &N::SendShort)
      .Method("AbortAll", &N::AbortAll)
      .Method("Dispose", &N::Dispose)
      // The key and the IV come back as the two items of a list.
      .Method("AesKeyAndIV",
              [](const N& net, std::int64_t time) {
                // The C++ method fills two reference parameters, so this wrapper supplies them and
                // returns the results, key first.
                std::string key, iv;
                net.AesKeyAndIV(time, key, iv);
                return std::vector<std::string>{key, iv};
              })
      .Method("EncryptByTime", &N::EncryptByTime)
      .Method("DecryptByTime", &N::DecryptByTime);
}
