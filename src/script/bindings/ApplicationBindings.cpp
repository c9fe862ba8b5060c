/*
 * Exposes the application and its platform facts to scripts as static members of
 * engine.Application, so a script needs no instance to use them. Each property lambda goes through
 * Facts(), which asks App(), which asks the current world, so reads and writes land in the
 * engine's own record and nothing is cached here. The two enums registered at the end give scripts
 * names for language and reachability values.
 */
#include <string>

#include "engine/Application.h"
#include "engine/World.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

namespace {
// Looks the application up through the current world on every call. The lambdas below capture
// nothing, so a binding registered once follows whichever world is current when the script runs
// it, and a world must be current by then. Keeping the returned reference in a static would lose
// this.
engine::Application& App() {
  return engine::World::Current().App();
}
// Returns a reference, not a copy, because the setters below assign through it: with a copy, a
// script's write to sleepTimeout would change a temporary and be lost.
engine::PlatformFacts& Facts() {
  return App().Facts();
}
}  // namespace

// Registration only stores the lambdas; none of them runs here. A getter lambda returns by value,
// so a script reading a path gets a copy of the field, while a property given a second lambda can
// also be assigned.
void RegisterApplicationBindings(Binder& binder) {
  using engine::NetworkReachability;
  using engine::SystemLanguage;
  // The facts the boot sequence sets (sleep, background running, multi-touch) are writable; the rest
  // describe the device and the installation and are read-only.
  Class<engine::Application>(binder, "engine.Application")
      .StaticFunction("Quit", [] { App().Quit(); })
      .StaticProperty("persistentDataPath", [] { return Facts().persistentDataPath; })
      .StaticProperty("packagePath", [] { return Facts().packagePath; })
      .StaticProperty("dataPath", [] { return Facts().dataPath; })
      .StaticProperty("identifier", [] { return Facts().identifier; })
      .StaticProperty("systemLanguage", [] { return Facts().systemLanguage; })
      .StaticProperty("internetReachability", [] { return Facts().reachability; })
      .StaticProperty("screenWidth", [] { return Facts().screenWidth; })
      .StaticProperty("screenHeight", [] { return Facts().screenHeight; })
      .StaticProperty("deviceName", [] { return Facts().deviceName; })
      .StaticProperty("deviceModel", [] { return Facts().deviceModel; })
      .StaticProperty("deviceUniqueIdentifier", [] { return Facts().deviceUniqueIdentifier; })
      .StaticProperty(
          "runInBackground", [] { return Facts().runInBackground; },
          [](bool value) { Facts().runInBackground = value; })
      .StaticProperty(
          "sleepTimeout", [] { return Facts().sleepTimeout; },
          [](int value) { Facts().sleepTimeout = value; })
      .StaticProperty(
          "multiTouchEnabled", [] { return Facts().multiTouchEnabled; },
          [](bool value) { Facts().multiTouchEnabled = value; })
      .Enum<SystemLanguage>("SystemLanguage", {{"Unknown", SystemLanguage::Unknown},
                                               {"Chinese", SystemLanguage::Chinese},
                                               {"ChineseSimplified", SystemLanguage::ChineseSimplified},
                                               {"ChineseTraditional", SystemLanguage::ChineseTraditional},
                                               {"English", SystemLanguage::English},
                                               {"French", SystemLanguage::French},
                                               {"German", SystemLanguage::German},
                                               {"Italian", SystemLanguage::Italian},
                                               {"Japanese", SystemLanguage::Japanese},
                                               {"Korean", SystemLanguage::Korean},
                                               {"Portuguese", SystemLanguage::Portuguese},
                                               {"Russian", SystemLanguage::Russian},
                                               {"Spanish", SystemLanguage::Spanish},
                                               {"Thai", SystemLanguage::Thai},
                                               {"Vietnamese", SystemLanguage::Vietnamese}})
      .Enum<NetworkReachability>("NetworkReachability",
                                 {{"NotReachable", NetworkReachability::NotReachable},
                                  {"ViaCarrierDataNetwork", NetworkReachability::ViaCarrierDataNetwork},
                                  {"ViaLocalAreaNetwork", NetworkReachability::ViaLocalAreaNetwork}});
}

}  // namespace script
