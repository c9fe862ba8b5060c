/*
 * Publishes SoundManager to the scripts, with its playing and volume methods, its fields and the
 * static Instance property. Instance is bound to the accessor function and so yields the manager
 * that woke last. IE_Release is public in C++ but gets no entry here.
 */
#include "client/media/SoundManager.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterSoundManagerBindings(script::Binder& binder) {
  using S = SoundManager;
  // These are the callback types of the methods bound below: PlayShot, PlayColShot and PlayLoop
  // take a DelegateObject, PlayCV a DelegateFloat, which receives the length in seconds.
  binder.AddHotfixType<DelegateObject>();
  binder.AddHotfixType<DelegateFloat>();
  script::Class<S>(binder, "SoundManager")
      .Base<engine::Component>()
      .StaticProperty("Instance", &S::Instance)
      .Method("SetShotVolume", &S::SetShotVolume)
      .Method("SetLoopVolume", &S::SetLoopVolume)
      .Method("GetShotVolume", &S::GetShotVolume)
      .Method("GetLoopVolume", &S::GetLoopVolume)
      .Method("UpdateVolume", &S::UpdateVolume)
      .Method("Save", &S::Save)
      .Method("PlayShot", &S::PlayShot)
      .Method("PlayColShot", &S::PlayColShot)
      .Method("PlayCV", &S::PlayCV)
      .Method("PlayCVPause", &S::PlayCVPause)
      .Method("PlayLoop", &S::PlayLoop)
      .Method("Dispose", &S::Dispose)
      .Field("volume_shot_key", &S::volume_shot_key)
      .Field("volume_loop_key", &S::volume_loop_key)
      .Field("shot_value", &S::shot_value)
      .Field("loop_value", &S::loop_value)
      .Field("shot_base", &S::shot_base)
      .Field("loop_base", &S::loop_base)
      .Field("shot_source", &S::shot_source)
      .Field("loop_source", &S::loop_source)
      .Field("cv_source", &S::cv_source)
      .Field("loop_path", &S::loop_path)
      .Field("loader", &S::loader)
      .Field("_oldLoopResAsset", &S::_oldLoopResAsset);
}
