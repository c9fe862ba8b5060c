// The game's HTTP request client: each request is a multipart POST of its JSON text to the server URL
// plus the message name, enciphered per request under a key from its Unix seconds when the configuration
// asks for it, and its reply, or a JSON error object, goes to the caller's callback on the main thread.
// One component, kept across scene loads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "base/Result.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

// (isSuccess, responseJson, reqId, messageName, reqJson): reqJson is the request text as the caller gave it.
using ReponseDelegate =
    std::function<void(bool, const std::string&, int, const std::string&, const std::string&)>;

class GameNet : public engine::Component {
  KEEL_COMPONENT(GameNet, engine::Component)

 public:
  GameNet();

  static GameNet* Instance();

  inline static std::string ServerUrl;
  inline static std::string RemoteAuditServerUrl;
  // The game server a host was told to use (keel run --server); empty: the configuration's.
  inline static std::string HostServerUrl;
  inline static int timeout = 10;

  // Clears the abort flag, gives back one hold of the network wait indicator and sets ServerUrl from
  // the game configuration, the review server and, in development builds, the "SaveUrl" preference;
  // a host's server URL comes last.
  void Init();
  // Starts a request unless the abort flag is set; the callback may be empty.
  void SendShort(int id, const std::string& messageName, const std::string& json, bool isSilent,
                 ReponseDelegate action);
  // With true, stops every request: no callback comes, and their web requests and indicator holds go.
  void AbortAll(bool isAbort);
  // Stops every request and clears the network wait indicator.
  void Dispose();
  // False only when the platform reports no internet reachability.
  bool IsReachable() const;

  // The request cipher: the key and IV of a timestamp, and the escaped, enciphered text. DecryptByTime
  // gives nothing for text that does not decipher (logged).
  void AesKeyAndIV(std::int64_t time, std::string& key, std::string& iv) const;
  std::optional<std::string> EncryptByTime(const std::string& str, std::int64_t time) const;
  std::optional<std::string> DecryptByTime(const std::string& str, std::int64_t time) const;

  bool isAbortAll = false;
  engine::RoutineHandle c;
  // The key-position table; never shown to the scripts.
  std::array<std::int32_t, 32> EncryptCodes{};

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(GameNet*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_Instance, GameNet*());
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(GameNet*));
  KEEL_HOTFIX_SLOT(Hotfix0_SendShort,
                   void(GameNet*, int, const std::string&, const std::string&, bool, ReponseDelegate));
  KEEL_HOTFIX_SLOT(Hotfix0_AbortAll, void(GameNet*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(GameNet*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_IsReachable, bool(const GameNet*));
  KEEL_HOTFIX_SLOT(Hotfix0_AesKeyAndIV, void(const GameNet*, std::int64_t, std::string&, std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_EncryptByTime,
                   std::optional<std::string>(const GameNet*, const std::string&, std::int64_t));
  KEEL_HOTFIX_SLOT(Hotfix0_DecryptByTime,
                   std::optional<std::string>(const GameNet*, const std::string&, std::int64_t));

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  struct Request;
  // The development builds' "SaveUrl" preference, when it is a web URL.
  void ApplySavedUrl();
  engine::Routine IE_Send(std::shared_ptr<Request> request);
  void Deliver(const Request& request, bool isSuccess, const std::string& responseJson) const;
  void StopRequests();
  // The reply text, or nothing for a blank one; fails on text that does not decipher.
  base::Result<std::optional<std::string>> Decipher(const std::string& str, std::int64_t time) const;

  std::list<std::shared_ptr<Request>> running_;
  inline static engine::Ref<GameNet> instance_;
};

void RegisterGameNetBindings(script::Binder& binder);
