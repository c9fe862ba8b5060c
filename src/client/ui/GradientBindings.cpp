/*
 * Gives scripts Gradient as a kind of RectComponent with two read-write colours. Each getter
 * widens the stored Color32 to a Color and each setter narrows it again, so a script may read back
 * a slightly different channel than it wrote.
 */
#include "client/ui/Gradient.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"
#include "script/EngineValues.h"

// The 8-bit colours travel as the scripts' colour tables (channels 0 to 1).
void RegisterGradientBindings(script::Binder& binder) {
  script::Class<Gradient>(binder, "Gradient")
      .Base<engine::RectComponent>()
      .Property(
          "topColor", [](const Gradient& g) { return engine::Color(g.topColor); },
          [](Gradient& g, engine::Color c) { g.topColor = engine::Color32(c); })
      .Property(
          "bottomColor", [](const Gradient& g) { return engine::Color(g.bottomColor); },
          [](Gradient& g, engine::Color c) { g.bottomColor = engine::Color32(c); });
}
