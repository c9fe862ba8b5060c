#include <optional>
#include <string>

#include "client/config/ServiceStatic.h"
#include "script/Class.h"

void RegisterServiceStaticBindings(script::Binder& binder) {
  using S = ServiceStatic;
  binder.AddHotfixType<std::optional<std::string>>();
  // dict reads as a copy and is replaced as a whole when a script assigns a table; SetValue and
  // GetValue change and read it in place.
  script::Class<S>(binder, "ServiceStatic")
      .StaticField("SkipLogin", &S::SkipLogin)
      .StaticField("AccountJson", &S::AccountJson)
      .StaticField("ChangeServerJson", &S::ChangeServerJson)
      .StaticField("dict", &S::dict)
      .StaticFunction("Clear", &S::Clear)
      .StaticFunction("SetValue", &S::SetValue)
      .StaticFunction("GetValue", &S::GetValue);
}
