/*
 * Exposes UILayerSetting to scripts. The sortingOrder property reads as the total but takes only
 * the dynamic part, which the _sortingOrder field also gives directly.
 */
#include "client/ui/UILayerSetting.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUILayerSettingBindings(script::Binder& binder) {
  using U = UILayerSetting;
  script::Class<U>(binder, "UILayerSetting")
      .Base<engine::Component>()
      .Field("canvas", &U::canvas)
      .Field("sortingLayerName", &U::sortingLayerName)
      .Field("fixSortingOrder", &U::fixSortingOrder)
      .Field("_sortingOrder", &U::_sortingOrder)
      .Property("sortingOrder", &U::sortingOrder, &U::set_sortingOrder);
}
