/*
 * Loads clips through the loader, plays them on three channels and looks after the cache
 * references taken for them. A Play method starts a load whose completion handler lands in
 * OnShotLoaded, OnVoiceLoaded or OnMusicLoaded; these start the channel or give the reference
 * back. Effects and voices then hold theirs through a timed routine, music through
 * _oldLoopResAsset. Volumes are user value times base factor, read from the preference store in
 * OnStart and written when saving is asked for. Loads may finish late, so the handlers allow for a
 * manager that is gone and for a newer music request.
 */
#include "client/media/SoundManager.h"

#include <utility>

#include "base/Log.h"
#include "client/core/Util.h"
#include "engine/Fields.h"
#include "engine/assets/AudioClip.h"
#include "platform/prefs/PreferenceStore.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SoundManager, "SoundManager")
KEEL_REGISTER_HOTFIX(SoundManager, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_OnDestroy);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_SetShotVolume);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_SetLoopVolume);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_GetShotVolume);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_GetLoopVolume);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_UpdateVolume);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_Save);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_PlayShot);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_PlayColShot);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_PlayCV);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_PlayCVPause);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_PlayLoop);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(SoundManager, Hotfix0_IE_Release);

namespace {

constexpr const char* kDomain = "SoundManager";
constexpr const char* kLoaderTag = "SoundManager";

// Callers hold the returned pointer while they write, so the store stays alive for the whole save.
// This serves the saving paths; OnStart asks for the store itself and stays quiet when there is
// none.
std::shared_ptr<platform::PreferenceStore> Preferences(const char* method) {
  std::shared_ptr<platform::PreferenceStore> store = platform::PreferenceStore::Current();
  if (!store)
    base::Log::Error(kDomain, "{0}: no preference store is current; the volumes are not saved", method);
  return store;
}

// Takes the keys by pointer, so the strings must outlive the call; the callers pass member fields.
// The values are set first and the store's Save runs once after them, also when two volumes are
// stored.
void StoreVolumes(platform::PreferenceStore& store,
                  std::initializer_list<std::pair<const std::string*, float>> volumes, const char* method) {
  for (const auto& [key, value] : volumes) store.SetFloat(*key, value);
  // A stored volume must outlive a killed process, as the player expects of a setting.
  if (!store.Save())
    base::Log::Error(kDomain, "{0}: the volumes were not written to the preference store", method);
}

// A result of 0 can mean a muted channel or no channel at all; the log line with the traceback
// tells the two apart.
float ChannelVolume(const engine::Ref<engine::AudioSource>& channel, const char* method, const char* field) {
  if (channel) return channel->Volume();
  base::Log::Error(kDomain, "{0}: there is no {1}; reading 0\n{2}", method, field, Util::GetTraceback());
  return 0;
}

void StopChannel(const engine::Ref<engine::AudioSource>& channel) {
  if (channel) channel->Stop();
}

}  // namespace

SoundManager::SoundManager() {
  KEEL_HOTFIX_CTOR(SoundManager, c_Hotfix0_ctor);
}

void SoundManager::DescribeFields(engine::FieldList& fields) {
  // loop_path and _oldLoopResAsset are not listed, since they describe the track being played and
  // not the setup.
  fields.Add("volume_shot_key", &SoundManager::volume_shot_key)
      .Add("volume_loop_key", &SoundManager::volume_loop_key)
      .Add("shot_value", &SoundManager::shot_value)
      .Add("loop_value", &SoundManager::loop_value)
      .Add("shot_base", &SoundManager::shot_base)
      .Add("loop_base", &SoundManager::loop_base)
      .Add("shot_source", &SoundManager::shot_source)
      .Add("loop_source", &SoundManager::loop_source)
      .Add("cv_source", &SoundManager::cv_source)
      .Add("loader", &SoundManager::loader);
}

void SoundManager::OnWake() {
  KEEL_HOTFIX(SoundManager, Hotfix0_OnWake);
  _instance = this;
}

void SoundManager::OnStart() {
  KEEL_HOTFIX(SoundManager, Hotfix0_OnStart);
  if (loader) loader->SetTagName(kLoaderTag);
  if (const std::shared_ptr<platform::PreferenceStore> store = platform::PreferenceStore::Current()) {
    // A key that was never stored leaves the field's own value in force, so a first run starts
    // with the volume set on the component.
    if (store->HasKey(volume_shot_key)) shot_value = store->GetFloat(volume_shot_key, shot_value);
    if (store->HasKey(volume_loop_key)) loop_value = store->GetFloat(volume_loop_key, loop_value);
  }
  // Pushes the values to the channels with isSave false, so reading the preferences does not write
  // them back.
  UpdateVolume();
}

void SoundManager::OnDestroy() {
  KEEL_HOTFIX(SoundManager, Hotfix0_OnDestroy);
  // When a second manager has woken since, _instance already points to that one and must survive
  // the destruction of this one.
  if (_instance.Get() == this) _instance.Reset();
}

// The user value is kept apart from the base factor: with shot_base 0.5 and value 0.8 the channels
// get 0.4, while shot_value and the store keep 0.8. Storing the product instead would apply the
// base again on the next start.
void SoundManager::SetShotVolume(float value, bool isSave) {
  KEEL_HOTFIX(SoundManager, Hotfix0_SetShotVolume, value, isSave);
  shot_value = value;
  if (shot_source) shot_source->SetVolume(shot_base * value);
  if (cv_source) cv_source->SetVolume(shot_base * shot_value);
  if (!isSave) return;
  if (const auto store = Preferences("SetShotVolume"))
    StoreVolumes(*store, {{&volume_shot_key, shot_value}}, "SetShotVolume");
}

void SoundManager::SetLoopVolume(float value, bool isSave) {
  KEEL_HOTFIX(SoundManager, Hotfix0_SetLoopVolume, value, isSave);
  loop_value = value;
  if (loop_source) loop_source->SetVolume(loop_base * value);
  if (!isSave) return;
  if (const auto store = Preferences("SetLoopVolume"))
    StoreVolumes(*store, {{&volume_loop_key, loop_value}}, "SetLoopVolume");
}

// Reads the channel and not shot_value, so the result includes shot_base. Passing it back to
// SetShotVolume would apply the base twice: with base 0.5, a reading of 0.4 would turn into 0.2.
float SoundManager::GetShotVolume() {
  KEEL_HOTFIX(SoundManager, Hotfix0_GetShotVolume);
  return ChannelVolume(shot_source, "GetShotVolume", "shot_source");
}

float SoundManager::GetLoopVolume() {
  KEEL_HOTFIX(SoundManager, Hotfix0_GetLoopVolume);
  return ChannelVolume(loop_source, "GetLoopVolume", "loop_source");
}

void SoundManager::UpdateVolume() {
  KEEL_HOTFIX(SoundManager, Hotfix0_UpdateVolume);
  SetShotVolume(shot_value, false);
  SetLoopVolume(loop_value, false);
}

// Writes what shot_value and loop_value hold now, which covers volumes set earlier with isSave
// false.
void SoundManager::Save() {
  KEEL_HOTFIX(SoundManager, Hotfix0_Save);
  if (const auto store = Preferences("Save"))
    StoreVolumes(*store, {{&volume_shot_key, shot_value}, {&volume_loop_key, loop_value}}, "Save");
}

UIAssetCom* SoundManager::LoaderFor(const char* method, const std::string& path) {
  if (!loader)
    base::Log::Error(kDomain, "{0}: there is no loader, so {1} is not played\n{2}", method, path,
                     Util::GetTraceback());
  return loader.Get();
}

void SoundManager::PlayShot(const std::string& path, float volume_scale, DelegateObject callback) {
  KEEL_HOTFIX(SoundManager, Hotfix0_PlayShot, path, volume_scale, callback);
  // No name is passed here, in contrast to PlayColShot; both share the rest of the way through
  // LoadShot.
  LoadShot("PlayShot", path, std::nullopt, volume_scale, std::move(callback));
}

void SoundManager::PlayColShot(const std::string& path, const std::string& name, float volume_scale,
                               DelegateObject callback) {
  KEEL_HOTFIX(SoundManager, Hotfix0_PlayColShot, path, name, volume_scale, callback);
  LoadShot("PlayColShot", path, name, volume_scale, std::move(callback));
}

void SoundManager::LoadShot(const char* method, const std::string& path,
                            const std::optional<std::string>& name, float volumeScale,
                            DelegateObject callback) {
  UIAssetCom* clips = LoaderFor(method, path);
  if (!clips) {
    // Reports null at once, so a script waiting for the callback is not left hanging.
    if (callback) callback(nullptr);
    return;
  }
  // The load may finish after this manager is destroyed, so the handler captures a Ref and asks it
  // again instead of keeping a raw this.
  const engine::Ref<SoundManager> self = this;
  clips->PreLoadAudioClip(path, name,
                          [self, volumeScale, callback = std::move(callback)](
                              engine::Ref<engine::Object> asset, Request request) {
                            // A null clip still goes through OnShotLoaded, which gives the
                            // request's reference back. The callback runs last, after the sound
                            // was started, and also when the manager is gone.
                            const engine::Ref<engine::AudioClip> clip = asset.As<engine::AudioClip>();
                            if (SoundManager* manager = self.Get())
                              manager->OnShotLoaded(clip, request, volumeScale);
                            if (callback) callback(clip.Get());
                          });
}

void SoundManager::OnShotLoaded(const engine::Ref<engine::AudioClip>& clip, const Request& request,
                                float volumeScale) {
  if (!clip || !shot_source) {
    if (clip) base::Log::Error(kDomain, "PlayShot: there is no shot_source, so the clip is not played");
    GiveBack(request);
    return;
  }
  // The scale is passed alone because the channel's own volume already carries shot_base times
  // shot_value.
  shot_source->PlayOneShot(clip, volumeScale);
  // A clip of 2.5 seconds keeps its reference for 2.5 seconds of game time; overlapping one-shots
  // run separate timers.
  HoldFor(request, clip->Length());
}

void SoundManager::PlayCV(const std::string& path, float volume_scale, DelegateFloat callback) {
  KEEL_HOTFIX(SoundManager, Hotfix0_PlayCV, path, volume_scale, callback);
  UIAssetCom* clips = LoaderFor("PlayCV", path);
  if (!clips) {
    if (callback) callback(0);
    return;
  }
  const engine::Ref<SoundManager> self = this;
  clips->PreLoadAudioClip(
      path, std::nullopt,
      [self, volume_scale, callback = std::move(callback)](engine::Ref<engine::Object> asset,
                                                           Request request) {
        SoundManager* manager = self.Get();
        // The length is 0 when the manager is gone, the clip is null or there is no cv_source, so
        // a script can read 0 as no voice started.
        const float length =
            manager ? manager->OnVoiceLoaded(asset.As<engine::AudioClip>(), request, volume_scale) : 0.0f;
        if (callback) callback(length);
      });
}

float SoundManager::OnVoiceLoaded(const engine::Ref<engine::AudioClip>& clip, const Request& request,
                                  float volumeScale) {
  if (!clip || !cv_source) {
    if (clip) base::Log::Error(kDomain, "PlayCV: there is no cv_source, so the voice is not played");
    GiveBack(request);
    return 0;
  }
  // Here the scale goes into the channel volume itself: scale 0.5, base 0.8 and user volume 0.5
  // give 0.2. It is set before Play so that the voice starts at that level.
  cv_source->SetVolume(volumeScale * shot_base * shot_value);
  cv_source->SetClip(clip);
  cv_source->Play();
  HoldFor(request, clip->Length());
  return clip->Length();
}

void SoundManager::PlayCVPause() {
  KEEL_HOTFIX(SoundManager, Hotfix0_PlayCVPause);
  if (cv_source) cv_source->Pause();
}

void SoundManager::PlayLoop(const std::string& path, DelegateObject callback) {
  KEEL_HOTFIX(SoundManager, Hotfix0_PlayLoop, path, callback);
  // The callback is not run in this case, as no new load is started.
  if (path == loop_path) return;
  // Recorded before the load starts, so a repeated request during loading stops at the check above
  // and OnMusicLoaded can recognise an outdated load. Ask for A, then B: when A arrives, loop_path
  // is B, A is given back and its callback gets null.
  loop_path = path;
  UIAssetCom* clips = LoaderFor("PlayLoop", path);
  if (!clips) {
    if (callback) callback(nullptr);
    return;
  }
  const engine::Ref<SoundManager> self = this;
  clips->PreLoadAudioClip(
      path, std::nullopt,
      [self, path, callback = std::move(callback)](engine::Ref<engine::Object> asset, Request request) {
        SoundManager* manager = self.Get();
        const engine::Ref<engine::AudioClip> playing =
            manager ? manager->OnMusicLoaded(asset.As<engine::AudioClip>(), request, path) : nullptr;
        if (callback) callback(playing.Get());
      });
}

engine::Ref<engine::AudioClip> SoundManager::OnMusicLoaded(const engine::Ref<engine::AudioClip>& clip,
                                                           const Request& request, const std::string& path) {
  // A track asked for after this one owns the channel, even when its load finished first.
  if (path != loop_path) {
    GiveBack(request);
    return nullptr;
  }
  if (!clip || !loop_source) {
    if (clip) base::Log::Error(kDomain, "PlayLoop: there is no loop_source, so {0} is not played", path);
    GiveBack(request);
    return nullptr;
  }
  // The new clip goes onto the channel before the old entry's reference goes back, so the channel
  // does not sit on a clip whose reference was just dropped.
  loop_source->SetClip(clip);
  loop_source->Play();
  // Null when the request carries no entry; the next track then has nothing to release.
  const std::shared_ptr<ResAsset> entry = request ? request->resAsset : nullptr;
  // The track holds one reference, also when the same entry plays again.
  if (_oldLoopResAsset && loader) loader->Release(_oldLoopResAsset, 1);
  _oldLoopResAsset = entry;
  return clip;
}

void SoundManager::HoldFor(const Request& request, float seconds) {
  const std::shared_ptr<ResAsset> entry = request ? request->resAsset : nullptr;
  if (!entry) return;
  // A null routine means that no timer will run, so the reference goes back now instead of being
  // kept for good.
  if (StartRoutine(IE_Release(entry, seconds)).IsNull()) GiveBack(request);
}

// Returns the one reference that came with the load; without a request, an entry or a loader it
// does nothing.
void SoundManager::GiveBack(const Request& request) {
  if (request && request->resAsset && loader) loader->Release(request->resAsset, 1);
}

// Has no co_await of its own, so the hot-fix line runs in the plain call, before the waiting
// coroutine is created.
engine::Routine SoundManager::IE_Release(std::shared_ptr<ResAsset> asset, float delay) {
  KEEL_HOTFIX(SoundManager, Hotfix0_IE_Release, asset, delay);
  return RunRelease(std::move(asset), delay);
}

// Takes the entry by value: the coroutine frame keeps its own shared_ptr through the wait, where a
// reference could dangle.
engine::Routine SoundManager::RunRelease(std::shared_ptr<ResAsset> asset, float delay) {
  co_await engine::WaitSeconds(delay);
  // Tested after the wait, as the loader may have gone in the meantime.
  if (loader) loader->Release(asset, 1);
}

void SoundManager::Dispose() {
  KEEL_HOTFIX(SoundManager, Hotfix0_Dispose);
  // The pending releases' references go back with the loader's below.
  StopAllRoutines();
  // Makes a music load still under way fail the path check in OnMusicLoaded, and lets the same
  // track be asked for again.
  loop_path.clear();
  // Dropped without a Release, since the loader's Dispose covers it; if it were kept, the next
  // track would release it a second time.
  _oldLoopResAsset = nullptr;
  // The channels stop before the loader lets go of the clips they play.
  StopChannel(shot_source);
  StopChannel(loop_source);
  StopChannel(cv_source);
  if (loader) loader->Dispose(true);
}
