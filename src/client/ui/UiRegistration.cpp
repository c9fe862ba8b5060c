#include "client/ui/UiRegistration.h"

#include "client/ui/ExpandTransform.h"
#include "client/ui/UIComUtilNetIndicator.h"

void RegisterUiBindings(script::Binder& binder) {
  RegisterExpandTransformBindings(binder);
  RegisterUIComUtilNetIndicatorBindings(binder);
}

void RegisterUiTypes() {
  UIComUtilNetIndicator::StaticType();
}
