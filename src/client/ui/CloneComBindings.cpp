/*
 * Binds the item row to scripts: its settings, both callbacks and the two methods. The script name
 * "template" maps to template_, because the plain word is a C++ keyword.
 */
#include "client/ui/CloneCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterCloneComBindings(script::Binder& binder) {
  script::Class<CloneCom>(binder, "CloneCom")
      .Base<engine::Component>()
      .Field("id", &CloneCom::id)
      .Field("template", &CloneCom::template_)
      .Field("parent", &CloneCom::parent)
      .Field("total", &CloneCom::total)
      .Field("autoshow", &CloneCom::autoshow)
      .Field("fun", &CloneCom::fun)
      .Field("funid", &CloneCom::funid)
      .Method("Clone", &CloneCom::Clone)
      .Method("UpdateData", &CloneCom::UpdateData);
}
