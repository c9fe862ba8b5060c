// The update screen of the scene "update": it starts the foreground version check and shows each of the
// checker's events as texts, a progress bar and the start-up alert, asks the player before a store
// update, a download or a retry, and enters the game when the check ends without a store update. Not
// reachable from the scripts and without hot-fix slots: it runs before the Lua state exists.
#pragma once

#include <string>

#include "client/core/Delegates.h"
#include "client/update/CheckVersionMsg.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldList;
}

class UIUpdate : public engine::Component {
  KEEL_COMPONENT(UIUpdate, engine::Component)

 public:
  // How long the screen waits before the music starts and the check is sent, in seconds of game time.
  static constexpr double kCheckDelay = 0.3;
  // The stall time-out handed to the downloads, in seconds.
  static constexpr int kDownloadTimeout = 20;

  static void DescribeFields(engine::FieldList& fields);

  // Starts the game; the argument is not used.
  void EnterGame(bool isAudit);
  // Empty in review mode, else the application, resource and build versions.
  void UpdateVerText();
  // The start-up alert with this message and one button, closed by the press.
  void ShowConfirmTipsAlert(const std::string& tips, DelegateInt cb);
  void OnEventUpdateBegin();
  void OnEventUpdateEnd();
  // One event of the checker.
  void OnVersionEvent(CheckVersionMsg& message);

  engine::Ref<engine::Node> UIRoot;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> tipsText;
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> verText;
  engine::Ref<engine::AudioSource> BgmAudio;
  engine::Ref<engine::RawImage> rawImage;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine IE_StartCheck();
  // The widget setters skip what the scene left out; this names each such field once.
  void LogMissingFields() const;
  void ShowStoreUpdateAlert();
  void AskToDownload();
  void ShowDownloadProgress();
  void ShowDone();
  void SetTips(const std::string& text);
  void SetSpeed(const std::string& text);
  void SetBar(float fill);
  void ShowPanel(bool shown);
};
