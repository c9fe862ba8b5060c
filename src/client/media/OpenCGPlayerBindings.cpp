/*
 * Publishes OpenCGPlayer to the scripts as a class of the same name, built on engine::Component,
 * with its fields and methods bound by member pointer. The string beside a member is the name
 * scripts use, so renaming the C++ member must leave it unchanged.
 */
#include "client/media/OpenCGPlayer.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterOpenCGPlayerBindings(script::Binder& binder) {
  using P = OpenCGPlayer;
  script::Class<P>(binder, "OpenCGPlayer")
      .Base<engine::Component>()
      .Field("TempVideoSceneNode", &P::TempVideoSceneNode)
      .Field("cgPath", &P::cgPath)
      .Field("movieImage", &P::movieImage)
      .Field("movmat", &P::movmat)
      .Field("ErrMsg", &P::ErrMsg)
      .Field("isnext", &P::isnext)
      .Method("Play", &P::Play)
      .Method("RestartVideo", &P::RestartVideo)
      .Method("Stop", &P::Stop)
      .Method("Replay", &P::Replay)
      .Method("Dispose", &P::Dispose)
      .Method("IsReadyPlay", &P::IsReadyPlay)
      .Method("BoolMovmat", &P::BoolMovmat)
      .Method("BoolStatusPlaying", &P::BoolStatusPlaying)
      .Method("BoolIsError", &P::BoolIsError);
}
