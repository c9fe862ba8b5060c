// The scene component through which the scripts play sound: one-shot effects, one looping music track at a
// time and voice lines, each on an audio channel of its own. Every clip is loaded through `loader`, and a
// playing clip holds one reference on its cache entry for as long as it sounds (a one-shot or voice for
// its length in game time, the music until the next track starts). The user volumes of effects and music
// live in the preference store. The constructor and every method carry hot-fix slots.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/core/Delegates.h"
#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetRequest.h"
#include "client/resources/UIAssetCom.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/media/AudioSource.h"
#include "script/HotfixSlot.h"

namespace engine {
class AudioClip;
class FieldList;
}  // namespace engine
namespace script {
class Binder;
}

class SoundManager : public engine::Component {
  KEEL_COMPONENT(SoundManager, engine::Component)

 public:
  SoundManager();
  static void DescribeFields(engine::FieldList& fields);

  // The component that woke last; null once it is destroyed.
  static SoundManager* Instance() { return _instance.Get(); }

  // shot_value = value; the effects and voice channels follow at once; isSave also stores it.
  void SetShotVolume(float value, bool isSave);
  void SetLoopVolume(float value, bool isSave);
  // The channels' effective volumes, base factors included.
  float GetShotVolume();
  float GetLoopVolume();
  void UpdateVolume();
  // Stores both user volumes under their keys.
  void Save();

  // The callbacks get the clip, or null (0 for a voice) when none was loaded.
  void PlayShot(const std::string& path, float volume_scale, DelegateObject callback);
  void PlayColShot(const std::string& path, const std::string& name, float volume_scale,
                   DelegateObject callback);
  // The callback gets the voice's length in seconds.
  void PlayCV(const std::string& path, float volume_scale, DelegateFloat callback);
  void PlayCVPause();
  // Switches the music to the clip at path; asking for the track already asked for does nothing.
  void PlayLoop(const std::string& path, DelegateObject callback);
  // Stops every channel and gives every clip reference back; the manager stays usable.
  void Dispose();
  // Gives one reference of `asset` back to the loader after `delay` seconds of game time.
  engine::Routine IE_Release(std::shared_ptr<ResAsset> asset, float delay);

  std::string volume_shot_key = "volume_shot_key";
  std::string volume_loop_key = "volume_loop_key";
  // User volumes (not clamped) and the scene's base factors.
  float shot_value = 1;
  float loop_value = 1;
  float shot_base = 1;
  float loop_base = 1;
  engine::Ref<engine::AudioSource> shot_source;
  engine::Ref<engine::AudioSource> loop_source;
  engine::Ref<engine::AudioSource> cv_source;
  // The music last asked for; empty when none.
  std::string loop_path;
  engine::Ref<UIAssetCom> loader;
  // The cache entry of the music now playing.
  std::shared_ptr<ResAsset> _oldLoopResAsset;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetShotVolume, void(SoundManager*, float, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLoopVolume, void(SoundManager*, float, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_GetShotVolume, float(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLoopVolume, float(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateVolume, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_Save, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayShot, void(SoundManager*, const std::string&, float, DelegateObject));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayColShot,
                   void(SoundManager*, const std::string&, const std::string&, float, DelegateObject));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayCV, void(SoundManager*, const std::string&, float, DelegateFloat));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayCVPause, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayLoop, void(SoundManager*, const std::string&, DelegateObject));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(SoundManager*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_Release, engine::Routine(SoundManager*, std::shared_ptr<ResAsset>, float));

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  using Request = std::shared_ptr<ResAssetRequest>;

  // The loader, or null with a log line naming the method and the clip it could not load.
  UIAssetCom* LoaderFor(const char* method, const std::string& path);
  void LoadShot(const char* method, const std::string& path, const std::optional<std::string>& name,
                float volumeScale, DelegateObject callback);
  void OnShotLoaded(const engine::Ref<engine::AudioClip>& clip, const Request& request, float volumeScale);
  float OnVoiceLoaded(const engine::Ref<engine::AudioClip>& clip, const Request& request, float volumeScale);
  engine::Ref<engine::AudioClip> OnMusicLoaded(const engine::Ref<engine::AudioClip>& clip,
                                               const Request& request, const std::string& path);
  // Holds the request's reference for `seconds` of game time, or gives it back now when that cannot run.
  void HoldFor(const Request& request, float seconds);
  void GiveBack(const Request& request);
  engine::Routine RunRelease(std::shared_ptr<ResAsset> asset, float delay);

  inline static engine::Ref<SoundManager> _instance;
};

void RegisterSoundManagerBindings(script::Binder& binder);
