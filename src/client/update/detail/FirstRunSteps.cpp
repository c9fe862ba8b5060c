/*
 * Chains the first-run screens' steps through callbacks and keeps no state of its own. The reread
 * and the alert take a continuation and run it from their own callback, so callers must put
 * follow-up work there.
 */
#include "client/update/detail/FirstRunSteps.h"

#include "base/Log.h"
#include "client/boot/LaunchTipsAlert.h"
#include "client/config/GameConst.h"
#include "client/update/LocalVersionList.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace update::detail {

void FirstRunSteps::AfterUnpacking(std::function<void()> next) {
  LocalVersionList::Reread([next = std::move(next)](bool) {
    // An empty continuation is accepted and skipped.
    if (next) next();
  });
}

void FirstRunSteps::LoadNextScene(engine::World& world) {
  if (GameConst::isAuditUseAssetsX()) {
    world.SceneLoader().LoadAsync(2);
  } else {
    world.SceneLoader().LoadAsync("update");
  }
}

void FirstRunSteps::ShowRetryAlert(const std::string& message, std::function<void()> retry) {
  LaunchTipsAlert* alert = LaunchTipsAlert::Instance();
  // With no alert to ask through, neither retry nor quit happens; the message goes to the log.
  if (alert == nullptr) {
    base::Log::Error("UIInit", "ShowErrTips: there is no start-up alert to show '{0}'", message);
    return;
  }
  alert->SetStartupTexts(message);
  alert->Show(
      [retry = std::move(retry)](int result) {
        // Any result but Confirm ends the application.
        if (result == static_cast<int>(LaunchTipsAlert::CallbackType::Confirm)) {
          if (retry) retry();
        } else {
          engine::World::Current().App().Quit();
        }
      },
      true);
}

}  // namespace update::detail
