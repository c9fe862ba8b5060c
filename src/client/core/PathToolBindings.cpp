/*
 * Exposes the path functions to scripts and registers the string view type that their hot-fix
 * hooks take as a parameter.
 */
#include <string_view>

#include "client/core/PathTool.h"
#include "script/Class.h"

void RegisterPathToolBindings(script::Binder& binder) {
  binder.AddHotfixType<std::string_view>();
  script::Class<PathTool>(binder, "PathTool")
      .StaticFunction("ForamtPath", &PathTool::ForamtPath)
      .StaticFunction("GetParentPath", &PathTool::GetParentPath)
      .StaticFunction("GetEnginePath", &PathTool::GetEnginePath);
}
