// The scripts' event table: listeners registered per event, broadcasts that call them in the order they
// were added, and a check that all listeners of one event share one delegate type. It lives for the
// process; a restart of the Lua state does not clear it, so the scripts clean it up themselves.
// Main thread only.
#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/lua/interop/ScriptDelegate.h"

namespace script {
class Binder;
}

enum class SCRIPT_MESSENGERTYPE : int {
  NONE = -1,
  GAME_START = 0,
  GAME_RESTART = 1,
  VERSION_INIT = 2,
  VERSION_UPDATESAVE = 3,
  UPDATE_CHECK = 4,
  UPDATE_FINISH = 5,
  UPDATE_DOWNFILE_FINISH = 6,
  LOADLUA_FINISH = 7,
  GAME_LOAD_ALLTABLE = 8,
  GAME_LOGIN_REQUEST = 9,
  GAME_LOGIN_REQUEST_AGAIN = 10,
  GAME_LOGIN_SUCESS = 11,
  INIT_SDK = 12,
  INIT_GAMEBEGIN = 13,
  SCENE_LOAD = 21,
  SCEBE_SETBG = 22,
  GMAE_RESET = 23,
  NET_CALLBACK_HOST = 101,
  NET_CALLBACK_TOLUA = 102,
  BROCASTTOLUA_INTSTRING = 103,
  BROCASTTOLUA_INTSTRINGGO = 104,
  BROCASTTOLUA_INTSTRINGTF = 105,
  BROCASTTOLUA_LUABROCAST = 106,
  MOVE_TABLE_OUT = 201,
  TEST = 9998,
  QUIT_GAME = 9999,
};

class Messenger {
 public:
  // Thrown by AddListener and Broadcast at a signature mismatch; the bindings turn them into Lua errors
  // with their message.
  class ListenerException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  class BroadcastException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  using Handler = std::shared_ptr<const ScriptDelegate>;
  struct Entry {
    SCRIPT_MESSENGERTYPE eventType;
    std::vector<Handler> listeners;  // the invocation list, in the order of adding
  };

  // Every event with listeners, in the order their first listener came.
  inline static std::vector<Entry> eventTable;
  // The events Cleanup keeps.
  inline static std::vector<SCRIPT_MESSENGERTYPE> permanentMessages;

  // The enumeration's names, and the name of an event: the decimal number for a value outside it.
  static std::span<const std::pair<std::string_view, SCRIPT_MESSENGERTYPE>> EventNames();
  static std::string EventName(SCRIPT_MESSENGERTYPE eventType);

  // Appends the handler, also when it is there already. Throws ListenerException, adding nothing, when
  // the event's listeners are of another delegate type.
  static void AddListener(SCRIPT_MESSENGERTYPE eventType, Handler handler);
  // Removes the handler's last registration (IsSameHandler); nothing happens when it has none. The
  // event's entry goes with its last listener.
  static void RemoveListener(SCRIPT_MESSENGERTYPE eventType, const ScriptDelegate& handler);
  // Calls the listeners present when the broadcast began, so that a listener may remove itself or
  // others. Throws BroadcastException when they are not of the argument-less Callback type; a
  // listener's script error propagates as script::Error and ends the broadcast. An event without
  // listeners is ignored.
  static void Broadcast(SCRIPT_MESSENGERTYPE eventType);

  static void MarkAsPermanent(SCRIPT_MESSENGERTYPE eventType);
  // Removes every event that was not marked permanent, with its listeners.
  static void Cleanup();
  // Drops the event with all its listeners.
  static void RemovedUIMgrOnBroad(SCRIPT_MESSENGERTYPE eventType);
  // Logs one line per event with the delegate type of its listeners.
  static void PrintEventTable();

 private:
  static Entry* Find(SCRIPT_MESSENGERTYPE eventType);
  static Entry& OnListenerAdding(SCRIPT_MESSENGERTYPE eventType, const ScriptDelegate& listenerBeingAdded);
  static void OnListenerRemoved(SCRIPT_MESSENGERTYPE eventType);
  static BroadcastException CreateBroadcastSignatureException(SCRIPT_MESSENGERTYPE eventType);
};

void RegisterMessengerBindings(script::Binder& binder);
