/*
 * Exposes AlyList to scripts, which can build a list there and pass it to AlyDict's AddAlyList.
 */
#include <string>

#include "client/net/AlyList.h"
#include "client/net/detail/JsonStack.h"
#include "script/Class.h"

void RegisterAlyListBindings(script::Binder& binder) {
  binder.AddHotfixType<platform::Json>();
  script::Class<AlyList>(binder, "AlyList")
      .Constructor<std::string>()
      .Field("key", &AlyList::key)
      .Field("list", &AlyList::list)
      .Method("Add", &AlyList::Add);
}
