/*
 * Declares the layer record and then BatBg through the shared helpers, adding Instance as a static
 * property scripts can also set.
 */
#include "client/battle/BatBg.h"
#include "client/battle/detail/ScrollLayerBindings.h"
#include "script/Class.h"

void RegisterBatBgBindings(script::Binder& binder) {
  battle::detail::BindScrollLayer<BatBg::BatBgCom>(binder, "BatBg.BatBgCom");
  script::Class<BatBg> cls(binder, "BatBg");
  battle::detail::BindScroller(cls).StaticProperty("Instance", &BatBg::Instance, &BatBg::SetInstance);
}
