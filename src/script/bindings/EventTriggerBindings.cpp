/*
 * Registers the EventTrigger component with the script binder as engine.EventSystems.EventTrigger,
 * with Component as its base. The kinds of pointer event become a script enum, and three methods
 * add a listener, remove one, or remove all of them. Each enum name is written out beside its C++
 * value, so a new enumerator in the engine has no script name until a pair is added here.
 */
#include "engine/Component.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/PointerEventData.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

// The three listener methods are bound as plain member pointers, so scripts pass the same
// arguments as C++ callers.
void RegisterEventTriggerBindings(Binder& binder) {
  using engine::EventTrigger;
  using Type = EventTrigger::EventTriggerType;
  // A listener gets the pointer event data and is removed by the number AddListener gave.
  Class<EventTrigger>(binder, "engine.EventSystems.EventTrigger")
      .Base<engine::Component>()
      .Enum<Type>("EventTriggerType", {{"PointerEnter", Type::PointerEnter},
                                       {"PointerExit", Type::PointerExit},
                                       {"PointerDown", Type::PointerDown},
                                       {"PointerUp", Type::PointerUp},
                                       {"PointerClick", Type::PointerClick},
                                       {"InitializePotentialDrag", Type::InitializePotentialDrag},
                                       {"BeginDrag", Type::BeginDrag},
                                       {"Drag", Type::Drag},
                                       {"EndDrag", Type::EndDrag},
                                       {"Drop", Type::Drop},
                                       {"Scroll", Type::Scroll}})
      .Method("AddListener", &EventTrigger::AddListener)
      .Method("RemoveListener", &EventTrigger::RemoveListener)
      .Method("RemoveAllListeners", &EventTrigger::RemoveAllListeners);
}

}  // namespace script
