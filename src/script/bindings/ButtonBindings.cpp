#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterButtonBindings(Binder& binder) {
  using engine::Button;
  // A listener is removed by the number AddClickListener gave for it.
  Class<Button>(binder, "engine.UI.Button")
      .Base<engine::Selectable>()
      .Method("AddClickListener", &Button::AddClickListener)
      .Method("RemoveClickListener", &Button::RemoveClickListener)
      .Method("RemoveAllClickListeners", &Button::RemoveAllClickListeners)
      .Method("Click", &Button::Click);
}

}  // namespace script
