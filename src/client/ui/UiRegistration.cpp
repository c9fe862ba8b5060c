#include "client/ui/UiRegistration.h"

#include "client/ui/ExpandTransform.h"

void RegisterUiBindings(script::Binder& binder) {
  RegisterExpandTransformBindings(binder);
}
