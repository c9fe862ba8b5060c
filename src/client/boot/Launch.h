// The driver of the first scene: it takes a cold start to the first-run screen in one chain of two
// routines. The SDK-init routine sets the device switches, merges the path map, reads "config2.json",
// chooses the language, shows the splash and starts the publisher SDK (offline, it shows the no-network
// alert); once the SDK releases the boot (InitSDKFinished), the game-init routine reads the game
// configuration, prepares the HTTP client, reads the local version list, starts crash reporting and
// analytics, preloads the default background, hides the splash and switches the first-run screen on.
// Every wait polls once per frame, without time-outs; a step that cannot complete is logged and holds the
// chain there. No hot-fix slots: it runs before the Lua state exists.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class FieldList;
}

class Launch : public engine::Component {
  KEEL_COMPONENT(Launch, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  static Launch* Instance();
  // The publisher SDK's release of the boot; only its first call starts the game-init routine.
  void InitSDKFinished();

  engine::Ref<engine::Node> UIInitGO;
  engine::Ref<engine::Node> UISplashGO;
  bool isBGLoaded = false;
  bool isInited = false;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine IE_InitSDK();
  engine::Routine IE_InitGame();
  void ShowNoNetworkAlert();

  bool gameInitStarted_ = false;

  inline static engine::Ref<Launch> _instance;
};
