// The start driver of the review resource set, on the scene at build index 2 that the first-run screen
// loads in review mode: bundles with the current file list, the scene "x_main" of "x_res/scenes", the
// review Lua pack, then the scripts start at once (no table packs, no shader warm-up, no disk check).
// It has no restart of its own: a restart from the scripts goes through GameLogic. The chain runs on
// HostRunner, since loading "x_main" replaces the driver's own scene. No hot-fix slots: it runs before the
// Lua state exists.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

class XLoader : public engine::Component {
  KEEL_COMPONENT(XLoader, engine::Component)

 public:
  // Every wait polls once per frame without a time-out; a step that cannot go on is logged and ends it.
  static engine::Routine IE_StartGame();

 protected:
  void OnStart() override;
};
