/*
 * Exposes the ResAudit singleton to scripts through a static Instance property whose getter
 * returns its address. Scripts fill the lists with the two Init methods, then query them.
 */
#include "client/resources/ResAudit.h"
#include "script/Class.h"

void RegisterResAuditBindings(script::Binder& binder) {
  script::Class<ResAudit>(binder, "ResAudit")
      .StaticProperty("Instance", [] { return &ResAudit::Instance(); })
      .Field("AltasDict", &ResAudit::AltasDict)
      .Field("BundleList", &ResAudit::BundleList)
      .Method("InitBundle", &ResAudit::InitBundle)
      .Method("InitAltas", &ResAudit::InitAltas)
      .Method("IsHaveBundle", &ResAudit::IsHaveBundle)
      .Method("IsHaveAltasImage", &ResAudit::IsHaveAltasImage)
      .Method("GetPath", &ResAudit::GetPath);
}
