/*
 * Publishes the operations hook to the scripts, with each event under its C++ name; scripts must
 * use spellings such as "Spash", "Regist" and "Creat" as they stand. The bound methods are
 * virtual, so a call on an OpsBush_Android reaches its own CheckGameDiskFull.
 */
#include "client/net/OpsBush.h"
#include "script/Class.h"

void RegisterOpsBushBindings(script::Binder& binder) {
  script::Class<OpsBush>(binder, "OpsBush")
      .Method("OnGameInitEvent", &OpsBush::OnGameInitEvent)
      .Method("OnBeforeLoadingEvent", &OpsBush::OnBeforeLoadingEvent)
      .Method("OnAfterLoadingEvent", &OpsBush::OnAfterLoadingEvent)
      .Method("OnBeforeSpashLogoEvent", &OpsBush::OnBeforeSpashLogoEvent)
      .Method("OnAfterSpashLogoEvent", &OpsBush::OnAfterSpashLogoEvent)
      .Method("OnBeforeSDKInitEvent", &OpsBush::OnBeforeSDKInitEvent)
      .Method("OnAfterSDKInitEvent", &OpsBush::OnAfterSDKInitEvent)
      .Method("OnBeforeSDKRegistEvent", &OpsBush::OnBeforeSDKRegistEvent)
      .Method("OnAfterSDKRegistEvent", &OpsBush::OnAfterSDKRegistEvent)
      .Method("OnGameCreatRoleEvent", &OpsBush::OnGameCreatRoleEvent)
      .Method("OnGameUIShowEvent", &OpsBush::OnGameUIShowEvent)
      .Method("OnGameRechargeEvent", &OpsBush::OnGameRechargeEvent)
      .Method("CheckGameDiskFull", &OpsBush::CheckGameDiskFull);
}
