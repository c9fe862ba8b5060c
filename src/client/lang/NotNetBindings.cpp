/*
 * Gives scripts the dialog's current instance, its actions, its scene fields and its text rows;
 * Instance is null until a dialog has woken, so a script has to check it before use.
 */
#include "client/lang/NotNet.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "script/Class.h"

void RegisterNotNetBindings(script::Binder& binder) {
  script::Class<NotNet>(binder, "NotNet")
      .Base<engine::Component>()
      .StaticProperty("Instance", &NotNet::Instance)
      .StaticFunction("Show", &NotNet::Show)
      .Method("UpdateLanguage", &NotNet::UpdateLanguage)
      .Method("Hide", &NotNet::Hide)
      .Field("root", &NotNet::root)
      .Field("button1", &NotNet::button1)
      .Field("button2", &NotNet::button2)
      .Field("list_text", &NotNet::list_text)
      .Field("list", &NotNet::list);
}
