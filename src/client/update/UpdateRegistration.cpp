#include "client/update/UpdateRegistration.h"

#include "client/update/CheckVersionMsg.h"
#include "client/update/FileTool.h"
#include "client/update/MD5Tool.h"
#include "client/update/TextEncoding.h"
#include "client/update/VersionBuild.h"

void RegisterUpdateBindings(script::Binder& binder) {
  RegisterTextEncodingBindings(binder);
  RegisterFileToolBindings(binder);
  RegisterMD5ToolBindings(binder);
  RegisterVersionBuildBindings(binder);
  RegisterCheckVersionMsgBindings(binder);
}
