/*
 * Keeps a process-wide table of event entries and runs each broadcast over a copy of one entry's
 * listeners. Adding goes through a signature check that finds or creates the entry; removing ends
 * in a step that drops the entry once it is empty. Because the listeners of an entry share one
 * type name, the first speaks for the rest in checks and in the log. The state is two static
 * vectors used without locks.
 */
#include "client/lua/Messenger.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"

namespace {

// Used in both directions: the bindings hand these rows to scripts as the enumeration, and
// EventName searches them for messages. A new enumeration value needs a row here, or scripts do
// not get its name and messages show only its number.
constexpr std::pair<std::string_view, SCRIPT_MESSENGERTYPE> kNames[] = {
    {"NONE", SCRIPT_MESSENGERTYPE::NONE},
    {"GAME_START", SCRIPT_MESSENGERTYPE::GAME_START},
    {"GAME_RESTART", SCRIPT_MESSENGERTYPE::GAME_RESTART},
    {"VERSION_INIT", SCRIPT_MESSENGERTYPE::VERSION_INIT},
    {"VERSION_UPDATESAVE", SCRIPT_MESSENGERTYPE::VERSION_UPDATESAVE},
    {"UPDATE_CHECK", SCRIPT_MESSENGERTYPE::UPDATE_CHECK},
    {"UPDATE_FINISH", SCRIPT_MESSENGERTYPE::UPDATE_FINISH},
    {"UPDATE_DOWNFILE_FINISH", SCRIPT_MESSENGERTYPE::UPDATE_DOWNFILE_FINISH},
    {"LOADLUA_FINISH", SCRIPT_MESSENGERTYPE::LOADLUA_FINISH},
    {"GAME_LOAD_ALLTABLE", SCRIPT_MESSENGERTYPE::GAME_LOAD_ALLTABLE},
    {"GAME_LOGIN_REQUEST", SCRIPT_MESSENGERTYPE::GAME_LOGIN_REQUEST},
    {"GAME_LOGIN_REQUEST_AGAIN", SCRIPT_MESSENGERTYPE::GAME_LOGIN_REQUEST_AGAIN},
    {"GAME_LOGIN_SUCESS", SCRIPT_MESSENGERTYPE::GAME_LOGIN_SUCESS},
    {"INIT_SDK", SCRIPT_MESSENGERTYPE::INIT_SDK},
    {"INIT_GAMEBEGIN", SCRIPT_MESSENGERTYPE::INIT_GAMEBEGIN},
    {"SCENE_LOAD", SCRIPT_MESSENGERTYPE::SCENE_LOAD},
    {"SCEBE_SETBG", SCRIPT_MESSENGERTYPE::SCEBE_SETBG},
    {"GMAE_RESET", SCRIPT_MESSENGERTYPE::GMAE_RESET},
    {"NET_CALLBACK_HOST", SCRIPT_MESSENGERTYPE::NET_CALLBACK_HOST},
    {"NET_CALLBACK_TOLUA", SCRIPT_MESSENGERTYPE::NET_CALLBACK_TOLUA},
    {"BROCASTTOLUA_INTSTRING", SCRIPT_MESSENGERTYPE::BROCASTTOLUA_INTSTRING},
    {"BROCASTTOLUA_INTSTRINGGO", SCRIPT_MESSENGERTYPE::BROCASTTOLUA_INTSTRINGGO},
    {"BROCASTTOLUA_INTSTRINGTF", SCRIPT_MESSENGERTYPE::BROCASTTOLUA_INTSTRINGTF},
    {"BROCASTTOLUA_LUABROCAST", SCRIPT_MESSENGERTYPE::BROCASTTOLUA_LUABROCAST},
    {"MOVE_TABLE_OUT", SCRIPT_MESSENGERTYPE::MOVE_TABLE_OUT},
    {"TEST", SCRIPT_MESSENGERTYPE::TEST},
    {"QUIT_GAME", SCRIPT_MESSENGERTYPE::QUIT_GAME},
};

// Both tests matter: a delegate type of another kind is refused even when it has no parameters.
bool TakesNoArguments(const ScriptType& type) {
  return type.GetKind() == ScriptType::Kind::Callback && type.Arguments().empty();
}

}  // namespace

std::span<const std::pair<std::string_view, SCRIPT_MESSENGERTYPE>> Messenger::EventNames() {
  return kNames;
}

std::string Messenger::EventName(SCRIPT_MESSENGERTYPE eventType) {
  for (const auto& [name, value] : kNames) {
    if (value == eventType) return std::string(name);
  }
  return std::to_string(static_cast<int>(eventType));
}

// The pointer refers into the vector's storage, so it must not be kept across an add, a removal or
// a call into a listener.
Messenger::Entry* Messenger::Find(SCRIPT_MESSENGERTYPE eventType) {
  const auto found = std::find_if(eventTable.begin(), eventTable.end(),
                                  [&](const Entry& entry) { return entry.eventType == eventType; });
  return found == eventTable.end() ? nullptr : &*found;
}

Messenger::Entry& Messenger::OnListenerAdding(SCRIPT_MESSENGERTYPE eventType,
                                              const ScriptDelegate& listenerBeingAdded) {
  Entry* entry = Find(eventType);
  // A new entry has no listeners, so its first listener skips the check below and sets the type
  // for those that follow.
  if (!entry) entry = &eventTable.emplace_back(Entry{eventType, {}});
  if (!entry->listeners.empty()) {
    const std::string& current = entry->listeners.front()->Type()->Name();
    const std::string& added = listenerBeingAdded.Type()->Name();
    // Types are compared by name, so two type objects with the same name match.
    if (current != added) {
      throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                              EventName(eventType) + ". Current listeners have type " + current +
                              " and listener being added has type " + added);
    }
  }
  return *entry;
}

void Messenger::OnListenerRemoved(SCRIPT_MESSENGERTYPE eventType) {
  Entry* entry = Find(eventType);
  if (entry && entry->listeners.empty()) {
    // The pointer difference is the entry's index: the third entry gives 2. An event registered
    // again later joins the end of the table.
    eventTable.erase(eventTable.begin() + (entry - eventTable.data()));
  }
}

Messenger::BroadcastException Messenger::CreateBroadcastSignatureException(SCRIPT_MESSENGERTYPE eventType) {
  return BroadcastException("Broadcasting message \"" + EventName(eventType) +
                            "\" but listeners have a different signature than the broadcaster.");
}

void Messenger::AddListener(SCRIPT_MESSENGERTYPE eventType, Handler handler) {
  // The handler is dereferenced for the check, so it must not be null.
  OnListenerAdding(eventType, *handler).listeners.push_back(std::move(handler));
}

void Messenger::RemoveListener(SCRIPT_MESSENGERTYPE eventType, const ScriptDelegate& handler) {
  Entry* entry = Find(eventType);
  if (!entry) return;
  auto& listeners = entry->listeners;
  const auto last = std::find_if(listeners.rbegin(), listeners.rend(),
                                 [&](const Handler& listener) { return listener->IsSameHandler(handler); });
  if (last == listeners.rend()) return;
  // A reverse iterator's base is one past its element, hence the step first. In A, B, A the search
  // for A stops at index 2, where base() would be 3 and the stepped base is 2.
  listeners.erase(std::next(last).base());
  OnListenerRemoved(eventType);
}

void Messenger::Broadcast(SCRIPT_MESSENGERTYPE eventType) {
  const Entry* entry = Find(eventType);
  if (!entry || entry->listeners.empty()) return;
  if (!TakesNoArguments(*entry->listeners.front()->Type()))
    throw CreateBroadcastSignatureException(eventType);
  // The copied pointers keep the delegates alive, and `entry` is not used after this line because
  // a listener may reshape the table. If A removes B during the broadcast, B is still called this
  // time; a listener added meanwhile waits for the next one.
  const std::vector<Handler> snapshot = entry->listeners;
  for (const Handler& listener : snapshot) listener->Invoke({});
}

void Messenger::MarkAsPermanent(SCRIPT_MESSENGERTYPE eventType) {
  // A repeated mark changes nothing, since Cleanup only looks for presence. Marks outlast Cleanup
  // and may be set before the event has listeners.
  permanentMessages.push_back(eventType);
}

void Messenger::Cleanup() {
  std::erase_if(eventTable, [](const Entry& entry) {
    return std::find(permanentMessages.begin(), permanentMessages.end(), entry.eventType) ==
           permanentMessages.end();
  });
}

void Messenger::RemovedUIMgrOnBroad(SCRIPT_MESSENGERTYPE eventType) {
  // Permanent marks are not consulted, so a marked event goes too, while its mark stays.
  std::erase_if(eventTable, [&](const Entry& entry) { return entry.eventType == eventType; });
}

void Messenger::PrintEventTable() {
  base::Log::Info("", "\t\t\t=== MESSENGER PrintEventTable ===");
  for (const Entry& entry : eventTable) {
    const std::string type = entry.listeners.empty() ? "null" : entry.listeners.front()->Type()->Name();
    base::Log::Info("", "\t\t\t" + EventName(entry.eventType) + "\t\t" + type);
  }
  base::Log::Info("", "\n");
}
