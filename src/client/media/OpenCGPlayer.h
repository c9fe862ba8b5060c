// Plays a cut-scene movie into a UI image: the scripts set the movie path and enable the component; it
// copies its player template under MovieFreeHandler, hands the player the whole movie file from the
// movie byte cache through a pin, and shows the image once the movie really plays. It sends no events:
// the scripts poll IsReadyPlay, BoolStatusPlaying, BoolIsError and BoolMovmat.
#pragma once

#include <string>

#include "client/media/MovieCacheInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/media/VideoController.h"
#include "engine/ui/Image.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class OpenCGPlayer : public engine::Component {
  KEEL_COMPONENT(OpenCGPlayer, engine::Component)

 public:
  OpenCGPlayer();

  static void DescribeFields(engine::FieldList& fields);

  // Starts playing `cgPath` on a new player; nothing happens for an empty path. An earlier player is
  // handed to MovieFreeHandler, together with the cache entry of the current path.
  void Play();
  // Stops the component's routines, then Play.
  void RestartVideo();
  // Stops the routines and the player; the player node stays, so Replay can start it again.
  void Stop();
  // Plays the movie again once it had reached the playing status.
  void Replay();
  // Stops the routines, hands the player over and forgets the movie, its path included.
  void Dispose();
  bool IsReadyPlay();
  bool BoolMovmat();
  bool BoolStatusPlaying();
  bool BoolIsError();
  // Waits for the movie's bytes, gives them to the player, plays, and shows the image once it plays.
  engine::Routine StopAndPlay();

  // The template of a player node with a movie controller (editor data).
  engine::Ref<engine::Node> TempVideoSceneNode;
  // The movie path in the cache; set by the scripts before the component is enabled.
  std::string cgPath;
  engine::Ref<engine::Image> movieImage;
  engine::Ref<engine::VideoController> movmat;
  // The error of the last attempt; empty when there is none.
  std::string ErrMsg;
  // Set once the component has started: every later enabling restarts the movie.
  bool isnext = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_Play, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_RestartVideo, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_Stop, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_Replay, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_IsReadyPlay, bool(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_BoolMovmat, bool(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_BoolStatusPlaying, bool(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_BoolIsError, bool(OpenCGPlayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_StopAndPlay, engine::Routine(OpenCGPlayer*));

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  engine::Routine RunStopAndPlay();
  // A copy of the template under MovieFreeHandler, named after the path and active, or null with the
  // reason logged and kept in ErrMsg, so that the scripts polling BoolIsError see it.
  engine::VideoController* CreatePlayer();
  engine::VideoController* Refuse(std::string problem);
  // Hands the current player, with the current path's cache entry and the pin, to MovieFreeHandler.
  void FreePlayer();

  bool _isReadyPlay = false;
  MoviePin _gcHandle;
  MoviePin _mvBytes;
  // The running StopAndPlay, so that a second Play ends the first before it can reach the new player.
  engine::RoutineHandle playRoutine_;
};

void RegisterOpenCGPlayerBindings(script::Binder& binder);
