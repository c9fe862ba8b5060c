/*
 * Gathers the registrations of the update code behind two entry points, one passing the binder on
 * to each class's own bindings function, the other calling StaticType on the screen components.
 */
#include "client/update/UpdateRegistration.h"

#include "client/update/CheckVersionMsg.h"
#include "client/update/FileTool.h"
#include "client/update/MD5Tool.h"
#include "client/update/TextEncoding.h"
#include "client/update/UIInit.h"
#include "client/update/UIInitWithZip.h"
#include "client/update/UIUpdate.h"
#include "client/update/UpdateFileInfo.h"
#include "client/update/VersionBuild.h"
#include "client/update/VersionCheckInfo.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"

void RegisterUpdateBindings(script::Binder& binder) {
  RegisterTextEncodingBindings(binder);
  RegisterFileToolBindings(binder);
  RegisterMD5ToolBindings(binder);
  RegisterVersionBuildBindings(binder);
  RegisterUpdateFileInfoBindings(binder);
  RegisterVersionCheckInfoBindings(binder);
  RegisterCheckVersionMsgBindings(binder);
  RegisterVersionCheckerBindings(binder);
  RegisterVersionSilentBindings(binder);
}

// The returned types are dropped, as the calls matter only for their effect. UIUpdate has no
// bindings call above because it runs before the Lua state exists.
void RegisterUpdateTypes() {
  UIInit::StaticType();
  UIInitWithZip::StaticType();
  UIUpdate::StaticType();
}
