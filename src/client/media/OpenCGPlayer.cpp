/*
 * Takes one movie from its path to a visible picture and keeps its bytes alive while the player
 * may read them. Play retires the earlier player, copies a new one and starts a routine that waits
 * for the cached bytes, pins them, starts playback and reveals the image. Failures on the way are
 * left in ErrMsg for polling scripts. Disabling hands the player over and clears the path, so it
 * must be set again before the next enabling.
 */
#include "client/media/OpenCGPlayer.h"

#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "client/media/MovieFreeHandler.h"
#include "client/media/MovieUtil.h"
#include "engine/Fields.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(OpenCGPlayer, "OpenCGPlayer")
KEEL_REGISTER_HOTFIX(OpenCGPlayer, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_OnDisable);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_Play);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_RestartVideo);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_Stop);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_Replay);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_IsReadyPlay);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_BoolMovmat);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_BoolStatusPlaying);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_BoolIsError);
KEEL_REGISTER_HOTFIX(OpenCGPlayer, Hotfix0_StopAndPlay);

namespace {

constexpr const char* kDomain = "OpenCGPlayer";

}  // namespace

OpenCGPlayer::OpenCGPlayer() {
  KEEL_HOTFIX_CTOR(OpenCGPlayer, c_Hotfix0_ctor);
}

void OpenCGPlayer::DescribeFields(engine::FieldList& fields) {
  fields.Add("TempVideoSceneNode", &OpenCGPlayer::TempVideoSceneNode)
      .Add("cgPath", &OpenCGPlayer::cgPath)
      .Add("movieImage", &OpenCGPlayer::movieImage);
}

void OpenCGPlayer::OnEnable() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_OnEnable);
  ErrMsg.clear();
  // Still false at the first enabling, when OnStart does the playing; without the test the movie
  // would be started twice.
  if (isnext) RestartVideo();
}

void OpenCGPlayer::OnStart() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_OnStart);
  isnext = true;
  StopAllRoutines();
  Play();
}

void OpenCGPlayer::OnDisable() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_OnDisable);
  Dispose();
}

void OpenCGPlayer::Play() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_Play);
  if (cgPath.empty()) return;
  StopRoutine(playRoutine_);
  _isReadyPlay = false;
  // Handing over an earlier player also drops the cache entry of cgPath, so playing "video/a"
  // again reads its file again. This must come before the new routine asks for the bytes, or the
  // fresh entry would be the one dropped.
  FreePlayer();
  // Hidden until the new player reports that it is playing, so that no leftover picture shows.
  if (movieImage) movieImage->SetEnabled(false);

  movmat = CreatePlayer();
  if (movmat) playRoutine_ = StartRoutine(StopAndPlay());
}

engine::VideoController* OpenCGPlayer::CreatePlayer() {
  MovieFreeHandler* freeHandler = MovieFreeHandler::Instance();
  if (freeHandler == nullptr) {
    return Refuse(base::Format("there is no MovieFreeHandler to create the player of {0} under", cgPath));
  }
  if (!TempVideoSceneNode) {
    return Refuse(base::Format("there is no player template (TempVideoSceneNode) to play {0}", cgPath));
  }
  engine::Node* copy = engine::Instantiate(*TempVideoSceneNode, &freeHandler->GetNode());
  if (copy == nullptr) return Refuse(base::Format("the player template did not copy for {0}", cgPath));
  engine::VideoController* controller = copy->GetComponent<engine::VideoController>();
  if (controller == nullptr) {
    // The copy already hangs under the handler, which survives scene loads, so it would stay there
    // if it were not destroyed here.
    GetWorld().Destroy(*copy);
    return Refuse(base::Format("the player template has no movie controller to play {0}", cgPath));
  }
  copy->SetName(cgPath);
  copy->SetActive(true);
  return controller;
}

engine::VideoController* OpenCGPlayer::Refuse(std::string problem) {
  base::Log::Error(kDomain, "Play: {0}", problem);
  ErrMsg = std::move(problem);
  return nullptr;
}

void OpenCGPlayer::RestartVideo() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_RestartVideo);
  StopAllRoutines();
  Play();
}

void OpenCGPlayer::Stop() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_Stop);
  StopAllRoutines();
  if (movmat) movmat->Player().Stop();
}

void OpenCGPlayer::Replay() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_Replay);
  // Stop leaves _isReadyPlay set, so a stopped movie can start again on the same player without
  // another read.
  if (_isReadyPlay && movmat) movmat->Player().Play();
}

void OpenCGPlayer::Dispose() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_Dispose);
  StopAllRoutines();
  // Uses cgPath to name the cache entry to drop, so the path is cleared only afterwards.
  FreePlayer();
  _mvBytes.reset();
  ErrMsg.clear();
  cgPath.clear();
  _isReadyPlay = false;
}

bool OpenCGPlayer::IsReadyPlay() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_IsReadyPlay);
  return _isReadyPlay;
}

bool OpenCGPlayer::BoolMovmat() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_BoolMovmat);
  return static_cast<bool>(movmat);
}

bool OpenCGPlayer::BoolStatusPlaying() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_BoolStatusPlaying);
  return movmat && movmat->Player().Status() == engine::VideoStatus::Playing;
}

bool OpenCGPlayer::BoolIsError() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_BoolIsError);
  // ErrMsg covers failures before playback starts, the player's status those that the video layer
  // reports.
  return !ErrMsg.empty() || (movmat && movmat->Player().Status() == engine::VideoStatus::Error);
}

engine::Routine OpenCGPlayer::StopAndPlay() {
  KEEL_HOTFIX(OpenCGPlayer, Hotfix0_StopAndPlay);
  return RunStopAndPlay();
}

engine::Routine OpenCGPlayer::RunStopAndPlay() {
  // A Play that is stopped before this wait ends starts no read.
  co_await engine::EndOfFrame();
  const std::shared_ptr<MovieCacheInfo> entry = MovieUtil::Instance()->LoadMovieBytes(cgPath, nullptr);
  while (!entry->isLoaded) co_await engine::EndOfFrame();
  if (!entry->movieBytes) {
    ErrMsg = base::Format("LoadMovie Error,moviebytes is null:{0}", cgPath);
    co_return;
  }
  // The player's node may have been destroyed during the waits; the Ref then reads as null.
  if (!movmat) {
    ErrMsg = base::Format("the player of {0} was destroyed before it could play", cgPath);
    base::Log::Error(kDomain, "StopAndPlay: {0}", ErrMsg);
    co_return;
  }
  _mvBytes = entry->movieBytes;
  // Two references to one buffer: _gcHandle goes to MovieFreeHandler with the player, while
  // _mvBytes stays here until Dispose or until the next movie replaces it.
  _gcHandle = _mvBytes;
  engine::VideoPlayer& player = movmat->Player();
  player.SetData(_gcHandle->data(), _gcHandle->size(), engine::VideoDataMode::New);
  player.Play();
  for (;;) {
    co_await engine::EndOfFrame();
    if (BoolStatusPlaying()) break;
  }
  if (movieImage) movieImage->SetEnabled(true);
  _isReadyPlay = true;
}

void OpenCGPlayer::FreePlayer() {
  if (!movmat) return;
  // Forgotten once handed over, so that no pin is ever handed over twice.
  MoviePin pin = std::exchange(_gcHandle, nullptr);
  if (MovieFreeHandler* freeHandler = MovieFreeHandler::Instance()) {
    freeHandler->AddFreeVideoMovie(movmat.Get(), cgPath, std::move(pin));
  } else {
    // The handler went first (the world is going): nothing is left to defer the release to.
    movmat->Player().Stop();
    // The local pin lives until this function returns, so the bytes outlast the player that reads
    // them.
    GetWorld().DestroyImmediate(movmat->GetNode());
  }
  movmat.Reset();
}
