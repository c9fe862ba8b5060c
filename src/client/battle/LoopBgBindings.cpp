/*
 * Declares LoopBg's own layer record, then LoopBg with just the members both scrollers share.
 */
#include "client/battle/LoopBg.h"
#include "client/battle/detail/ScrollLayerBindings.h"
#include "script/Class.h"

void RegisterLoopBgBindings(script::Binder& binder) {
  battle::detail::BindScrollLayer<LoopBg::BatBgCom>(binder, "LoopBg.BatBgCom");
  script::Class<LoopBg> cls(binder, "LoopBg");
  battle::detail::BindScroller(cls);
}
