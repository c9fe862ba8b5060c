/*
 * Binds the SimDevice names and the static Sim, one value shared by every SafeArea. A new
 * enumerator needs its own entry in this list before scripts can name it.
 */
#include "client/ui/SafeArea.h"
#include "engine/Component.h"
#include "script/Class.h"

// Of the safe-area fitter the scripts see only the simulated device.
void RegisterSafeAreaBindings(script::Binder& binder) {
  using S = SafeArea::SimDevice;
  script::Class<SafeArea>(binder, "SafeArea")
      .Base<engine::Component>()
      .Enum<S>("SimDevice", {{"None", S::None},
                             {"iPhoneX", S::iPhoneX},
                             {"iPhoneXsMax", S::iPhoneXsMax},
                             {"Pixel3XL_LSL", S::Pixel3XL_LSL},
                             {"Pixel3XL_LSR", S::Pixel3XL_LSR}})
      .StaticField("Sim", &SafeArea::Sim);
}
