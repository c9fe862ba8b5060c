/*
 * Registers ScrollRect with the script binder as engine.UI.ScrollRect on top of RectComponent.
 * Scripts set the content, the viewport and the movement settings, read or set the velocity and
 * the normalised position, and follow changes through listeners. The listener methods are lambdas
 * because the event is a separate object, reached through OnValueChanged.
 */
#include "engine/RectTransform.h"
#include "engine/ui/RectComponent.h"
#include "engine/ui/ScrollRect.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

// Viewport() gives a reference, so the viewport getter takes its address to hand scripts a
// pointer, as a property holding an object needs. The scroll position can be set as one 2D value
// or one axis at a time through the horizontal and vertical forms.
void RegisterScrollRectBindings(Binder& binder) {
  using engine::ScrollRect;
  using Movement = ScrollRect::MovementType;
  // Listeners get the normalised position; a listener is removed by the number AddValueChangedListener gave.
  Class<ScrollRect>(binder, "engine.UI.ScrollRect")
      .Base<engine::RectComponent>()
      .Enum<Movement>("MovementType", {{"Unrestricted", Movement::Unrestricted},
                                       {"Elastic", Movement::Elastic},
                                       {"Clamped", Movement::Clamped}})
      .Property("content", &ScrollRect::Content, &ScrollRect::SetContent)
      .Property(
          "viewport", [](const ScrollRect& s) { return &s.Viewport(); }, &ScrollRect::SetViewport)
      .Property("horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal)
      .Property("vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical)
      .Property("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType)
      .Property("elasticity", &ScrollRect::Elasticity, &ScrollRect::SetElasticity)
      .Property("inertia", &ScrollRect::Inertia, &ScrollRect::SetInertia)
      .Property("decelerationRate", &ScrollRect::DecelerationRate, &ScrollRect::SetDecelerationRate)
      .Property("scrollSensitivity", &ScrollRect::ScrollSensitivity, &ScrollRect::SetScrollSensitivity)
      .Property("velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity)
      .Property("normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition)
      .Property("horizontalNormalizedPosition", &ScrollRect::HorizontalNormalizedPosition,
                &ScrollRect::SetHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", &ScrollRect::VerticalNormalizedPosition,
                &ScrollRect::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Method("AddValueChangedListener",
              [](ScrollRect& s, std::function<void(engine::Vector2)> f) {
                // Returns the id that RemoveValueChangedListener takes, so a script that wants to
                // remove one listener must keep it; otherwise RemoveAllValueChangedListeners is
                // what remains.
                return s.OnValueChanged().AddListener(std::move(f));
              })
      .Method("RemoveValueChangedListener",
              [](ScrollRect& s, std::uint64_t id) { return s.OnValueChanged().RemoveListener(id); })
      .Method("RemoveAllValueChangedListeners",
              [](ScrollRect& s) { s.OnValueChanged().RemoveAllListeners(); });
}

}  // namespace script
