/*
 * Exposes the event table to scripts, which may pass either a plain function or a ready delegate
 * as a listener. Both forms are checked for null and end as a ScriptDelegate before they reach
 * Messenger.
 */
#include "client/lua/Messenger.h"
#include "client/lua/interop/ScriptHelper.h"
#include "script/Class.h"

namespace {

// A plain script function listens as an argument-less Callback.
std::shared_ptr<ScriptDelegate> AsCallback(script::LuaFunction function) {
  if (function.IsNull()) throw std::invalid_argument("a listener is required");
  // Each call builds a new delegate. Removal by function still works because IsSameHandler
  // compares the function held as target, not the delegate object.
  return ScriptDelegate::ForFunction(ScriptHelper::MakeGenericCallbackType({}), std::move(function));
}

const ScriptDelegate& Required(const std::shared_ptr<ScriptDelegate>& handler) {
  if (!handler) throw std::invalid_argument("a listener is required");
  return *handler;
}

}  // namespace

void RegisterMessengerBindings(script::Binder& binder) {
  using E = SCRIPT_MESSENGERTYPE;
  // AddListener and RemoveListener are each registered twice, once per listener form; the
  // argument's type selects between them.
  script::Class<Messenger>(binder, "Messenger")
      .Enum<E>("SCRIPT_MESSENGERTYPE", Messenger::EventNames())
      .StaticFunction("AddListener",
                      [](E e, script::LuaFunction f) { Messenger::AddListener(e, AsCallback(f)); })
      .StaticFunction("AddListener",
                      [](E e, std::shared_ptr<ScriptDelegate> h) {
                        // Must run before AddListener, which dereferences the handler to check its
                        // type.
                        Required(h);
                        Messenger::AddListener(e, std::move(h));
                      })
      .StaticFunction("RemoveListener",
                      [](E e, script::LuaFunction f) { Messenger::RemoveListener(e, *AsCallback(f)); })
      .StaticFunction(
          "RemoveListener",
          [](E e, const std::shared_ptr<ScriptDelegate>& h) { Messenger::RemoveListener(e, Required(h)); })
      .StaticFunction("Broadcast", &Messenger::Broadcast)
      .StaticFunction("MarkAsPermanent", &Messenger::MarkAsPermanent)
      .StaticFunction("Cleanup", &Messenger::Cleanup)
      .StaticFunction("RemovedUIMgrOnBroad", &Messenger::RemovedUIMgrOnBroad)
      .StaticFunction("PrintEventTable", &Messenger::PrintEventTable);
}
