/*
 * Exposes the update message to scripts: its event enumeration, filled from the shared name table,
 * and its fields.
 */
#include "client/update/CheckVersionMsg.h"
#include "script/Class.h"

void RegisterCheckVersionMsgBindings(script::Binder& binder) {
  script::Class<CheckVersionMsg>(binder, "CheckVersionMsg")
      .Enum<CHECK_VERSION_EVENT>("CHECK_VERSION_EVENT", CheckVersionEventNames())
      .Field("e", &CheckVersionMsg::e)
      .Field("error", &CheckVersionMsg::error);
}
