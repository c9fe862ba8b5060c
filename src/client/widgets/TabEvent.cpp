/*
 * Stores script handlers in order and calls them from a copy, so a handler may add or remove
 * handlers while the event runs.
 */
#include "client/widgets/TabEvent.h"

#include <iterator>
#include <utility>

#include "base/Log.h"
#include "script/SameFunction.h"

namespace Wendle {

void TabEvent::Add(DelegateInt handler) {
  if (handler) handlers_.push_back(std::move(handler));
}

void TabEvent::Remove(const DelegateInt& handler) {
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
    if (script::SameScriptFunction(*it, handler)) {
      // The base of a reverse iterator lies one past its element, hence the step before
      // converting.
      handlers_.erase(std::next(it).base());
      return;
    }
  }
}

void TabEvent::Invoke(int index, const std::function<std::string()>& what) const {
  const std::vector<DelegateInt> snapshot = handlers_;
  for (const DelegateInt& handler : snapshot) {
    base::CallLogged(
        "Tab", [&] { handler(index); }, [&] { return "a handler of " + what(); });
  }
}

}  // namespace Wendle
