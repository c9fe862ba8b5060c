/*
 * Gives the scripts the constructor and the build stamp, a static field shared by all instances.
 */
#include "client/update/VersionBuild.h"
#include "script/Class.h"

void RegisterVersionBuildBindings(script::Binder& binder) {
  script::Class<VersionBuild>(binder, "VersionBuild")
      .Constructor<>()
      .StaticField("buildDate", &VersionBuild::buildDate);
}
