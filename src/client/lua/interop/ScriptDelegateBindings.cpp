/*
 * Lets scripts call a delegate they hold. Invoke turns the Lua arguments into host values, one per
 * parameter type of the delegate's type, and hands them to ScriptDelegate::Invoke.
 */
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/lua/interop/ScriptDelegate.h"
#include "script/Class.h"

void RegisterScriptDelegateBindings(script::Binder& binder) {
  // delegate:Invoke(...) with one argument per parameter type, at most four.
  script::Class<ScriptDelegate>(binder, "ScriptDelegate")
      .Property("Type", &ScriptDelegate::Type)
      .Method("Invoke", [](const ScriptDelegate& d, ScriptArgument first, ScriptArgument, ScriptArgument,
                           ScriptArgument) {
        const std::vector<ScriptTypePtr>& parameters = d.Type()->Arguments();
        // Counts from the first argument to the stack top: with the delegate at 1 and three
        // arguments, first.index is 2 and the top 4, so 3. Too few are not refused here; the
        // parameter's Read meets the empty index.
        const int given = lua_gettop(first.L) - first.index + 1;
        if (given > static_cast<int>(parameters.size())) {
          throw std::invalid_argument(d.Type()->Name() + " takes " + std::to_string(parameters.size()) +
                                      " arguments, not " + std::to_string(given));
        }
        std::vector<std::any> arguments;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
          arguments.push_back(parameters[i]->Read(first.L, first.index + static_cast<int>(i)));
        }
        d.Invoke(arguments);
      });
}
