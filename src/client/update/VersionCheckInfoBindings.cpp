/*
 * Binds the constructor and every data member of the server's answer to the scripts under the C++
 * names, including is_check_success, which the client leaves for them to set. A new member needs
 * its own line here.
 */
#include "client/update/VersionCheckInfo.h"
#include "script/Class.h"

void RegisterVersionCheckInfoBindings(script::Binder& binder) {
  using I = VersionCheckInfo;
  script::Class<I>(binder, "VersionCheckInfo")
      .Constructor<>()
      .Field("code", &I::code)
      .Field("audit", &I::audit)
      .Field("auditApi", &I::auditApi)
      .Field("testFlag", &I::testFlag)
      .Field("resversion", &I::resversion)
      .Field("resPath", &I::resPath)
      .Field("SDKAppID", &I::SDKAppID)
      .Field("is_check_success", &I::is_check_success)
      .Field("etype", &I::etype)
      .Field("error_content", &I::error_content)
      .Field("need_hot", &I::need_hot)
      .Field("aes", &I::aes)
      .Field("JumpUrl", &I::JumpUrl)
      .Field("serverJson", &I::serverJson);
}
