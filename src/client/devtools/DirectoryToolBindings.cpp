/*
 * Publishes the static methods of DirectoryTool to the scripts under their C++ names.
 */
#include "client/devtools/DirectoryTool.h"
#include "script/Class.h"

void RegisterDirectoryToolBindings(script::Binder& binder) {
  using D = DirectoryTool;
  // SplitChar is a constant with no getter of its own, so a lambda supplies its value; the
  // functions are bound directly and run their hot-fix hooks as for C++ callers.
  script::Class<D>(binder, "DirectoryTool")
      .StaticProperty("SplitChar", [] { return D::SplitChar; })
      .StaticFunction("Format", &D::Format)
      .StaticFunction("Create", &D::Create)
      .StaticFunction("Copy", &D::Copy)
      .StaticFunction("GetFiles", &D::GetFiles)
      .StaticFunction("PathExternalToEngine", &D::PathExternalToEngine)
      .StaticFunction("PathDeleteChinese", &D::PathDeleteChinese)
      .StaticFunction("CoyeExternalToEngine", &D::CoyeExternalToEngine)
      .StaticFunction("Sync", &D::Sync)
      .StaticFunction("Sync1", &D::Sync1)
      .StaticFunction("Sync2", &D::Sync2);
}
