/*
 * Drives a sound manager frame by frame on bundles of audio clips: saved volumes, music,
 * one-shots, voices, failed loads, disposal and script calls. The bundles are built once and
 * copied into each test's package folder before the resources are initialised from the manifest. A
 * test makes a manager, steps a frame so that it starts, calls a play method and, where a load
 * takes time, steps until the callback has reported. It then compares the channels with the
 * references the loader holds, which are looked up through the shared asset pool. The current
 * preference store is replaced for each test by one in a fresh folder, so saved volumes do not
 * pass between tests.
 */
#include "client/media/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "BundleBuilder.h"
#include "CaseNames.h"
#include "ClientLuaTest.h"
#include "HotfixCases.h"
#include "TempDir.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/ResourcesFixture.h"
#include "client/resources/UIAssetCom.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/assets/AudioClip.h"
#include "platform/prefs/PreferenceStore.h"

namespace keel::test {
namespace {

// The sounds every test plays, built once per run (each keel-tool run costs seconds under the sanitizers).
class BuiltSounds {
 public:
  // The lengths differ so that a test can tell clips apart by length alone: 30 is bgm_a, 40 is
  // bgm_b. The pack bundle holds two clips so that choosing one by name matters, and avatar is a
  // bundle that exists but holds no audio, for loads that must fail on the type.
  BuiltSounds() {
    BundleBuilder builder(scratch_.Path(), root_.Path());
    builder.Build("res/sound/hit", {{"hit", "AudioClip", "hit", R"("length": 0.5)"}});
    builder.Build("res/sound/bgm_a", {{"bgm_a", "AudioClip", "a", R"("length": 30)"}});
    builder.Build("res/sound/bgm_b", {{"bgm_b", "AudioClip", "b", R"("length": 40)"}});
    builder.Build("res/sound/voice", {{"voice", "AudioClip", "v", R"("length": 2)"}});
    builder.Build("res/sound/pack", {{"click", "AudioClip", "c", R"("length": 0.1)"},
                                     {"coin", "AudioClip", "k", R"("length": 0.3)"}});
    builder.Build("res/tex/avatar", {{"avatar", "Texture", SolidPng(2, 2), ""}});
  }

  // The package folder may exist already, in which case the tree is merged into it. Without an
  // overwrite option, a file that is already there makes the copy throw.
  void CopyTo(const std::filesystem::path& package) const {
    std::filesystem::copy(root_.Path(), package, std::filesystem::copy_options::recursive);
  }

 private:
  // Both folders last as long as the static instance, because root_ is the source of the copy for
  // each later test.
  TempDir scratch_;
  TempDir root_;
};

class SoundManagerTest : public ResourcesTest {
 protected:
  // The function-local static builds the bundles when the first test is constructed, and later
  // tests only copy them. GoogleTest calls SetUp after the constructor, so the files are in place
  // when the manifest is read.
  SoundManagerTest() {
    static const BuiltSounds built;
    built.CopyTo(package.Path());
    auto store = platform::PreferenceStore::Open(prefsFolder.Path());
    EXPECT_TRUE(store);
    // ASSERT_TRUE cannot be used in a constructor, so a failed open is recorded above and the
    // dereference is skipped here.
    if (store) platform::PreferenceStore::SetCurrent(*store);
  }

  void SetUp() override { InitWithManifest(); }

  // Dereferences the current store unchecked, so it relies on the constructor having opened one.
  static platform::PreferenceStore& Store() { return *platform::PreferenceStore::Current(); }

  // A manager as a scene sets it up: its loader on its node, three channels below it (the music's
  // looping, none playing on enable). It starts in the next frame.
  SoundManager& MakeManager(float shotBase = 1, float loopBase = 1) {
    engine::Node& node = world().CreateNode("SoundManager");
    auto* manager = node.AddComponent<SoundManager>();
    // These fields are assigned before the manager starts, as that waits for the next frame. A
    // test can still change other settings between MakeManager and its first Step, such as the
    // preference key.
    manager->loader = node.AddComponent<UIAssetCom>();
    manager->shot_source = Channel(node, "shot", false);
    manager->loop_source = Channel(node, "loop", true);
    manager->cv_source = Channel(node, "cv", false);
    manager->shot_base = shotBase;
    manager->loop_base = loopBase;
    return *manager;
  }

  // The source is already on its node when play-on-awake is cleared, so Stop() ends any playback
  // that adding it may have begun.
  engine::AudioSource* Channel(engine::Node& parent, const char* name, bool loop) {
    auto* source = world().CreateNode(name, &parent).AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->Stop();
    source->SetLoop(loop);
    return source;
  }

  // The references the manager's loader holds on the live entry of a key.
  std::uint64_t Held(const SoundManager& manager, const std::string& key) {
    // An entry that is no longer in use counts as 0, so 0 means either that the asset is not live
    // or that this loader holds nothing on it.
    const std::shared_ptr<ResAsset> entry = ResAssetPool::GetFromUse(key);
    return entry ? manager.loader->Holding().Recorded(*entry) : 0;
  }

  // Appends once per callback, in order of arrival. A failed load adds a null pointer, and so
  // would an object that is not an AudioClip, so the size counts answers and not successes. The
  // delegate captures the fixture and must not be called after it is gone.
  DelegateObject RecordClip() {
    return [this](engine::Object* clip) { clips.push_back(dynamic_cast<engine::AudioClip*>(clip)); };
  }
  // The count is the total since the test began, not the number of new answers. Extra callbacks
  // also satisfy it, so tests that must rule them out compare the size afterwards.
  bool ClipsArrived(std::size_t count) {
    return StepUntilFrames([&] { return clips.size() >= count; });
  }

  TempDir prefsFolder;
  std::vector<engine::AudioClip*> clips;
};

struct VolumeCase {
  const char* name;
  // Empty means the key is not written, which gives a user volume of 1. That differs from a saved
  // 0, which silences the channel.
  std::optional<float> savedShot;
  std::optional<float> savedLoop;
  float shotBase;
  float loopBase;
  float shotChannel;  // also the voice channel
  float loopChannel;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
  *os << c.name;
}

class SoundVolumesTest : public SoundManagerTest, public ::testing::WithParamInterface<VolumeCase> {};

// The preferences are written before the manager's first frame, because that is when it reads
// them. Each channel gets user volume times base: with 0.5 saved and a base of 0.8 the shot and
// voice channels start at 0.4.
TEST_P(SoundVolumesTest, TheChannelsStartAtTheSavedUserVolumesTimesTheirBases) {
  const VolumeCase& c = GetParam();
  if (c.savedShot) Store().SetFloat("volume_shot_key", *c.savedShot);
  if (c.savedLoop) Store().SetFloat("volume_loop_key", *c.savedLoop);
  SoundManager& manager = MakeManager(c.shotBase, c.loopBase);
  Step();
  // The user value is kept as saved, even above 1; only the channel's volume is limited.
  EXPECT_FLOAT_EQ(manager.shot_value, c.savedShot.value_or(1));
  EXPECT_FLOAT_EQ(manager.loop_value, c.savedLoop.value_or(1));
  EXPECT_FLOAT_EQ(manager.GetShotVolume(), c.shotChannel);
  EXPECT_FLOAT_EQ(manager.cv_source->Volume(), c.shotChannel);
  EXPECT_FLOAT_EQ(manager.GetLoopVolume(), c.loopChannel);
  EXPECT_EQ(manager.loader->TagName(), "SoundManager");
  EXPECT_EQ(SoundManager::Instance(), &manager);
}

// In the loud case 3.0 times the base 0.5 gives 1.5, and the channel stays at 1 while shot_value
// is still 3. In OnlyMusicSaved the saved 0 must win over the default, so the music channel is at
// 0 although its base is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundVolumesTest,
    ::testing::Values(VolumeCase{"NothingSaved", {}, {}, 0.8f, 0.6f, 0.8f, 0.6f},
                      VolumeCase{"BothSaved", 0.5f, 0.25f, 0.8f, 1, 0.4f, 0.25f},
                      VolumeCase{"OnlyMusicSaved", {}, 0.0f, 1, 0.5f, 1, 0},
                      VolumeCase{"LoudUserVolumeKeepsTheChannelAtFull", 3.0f, {}, 0.5f, 1, 1, 1}),
    PrintedCaseName());

// Follows one volume through three places: the manager's value, the channels and the store. A
// second manager then shows which of them the next start reads.
TEST_F(SoundManagerTest, AVolumeSetWithoutSavingChangesTheChannelsButNotWhatTheNextStartReads) {
  SoundManager& first = MakeManager(0.8f);
  Step();
  first.SetShotVolume(0.25f, true);
  EXPECT_FLOAT_EQ(Store().GetFloat("volume_shot_key", -1), 0.25f);
  // A voice has to be playing for the next volume change to show that a channel in use is updated
  // too.
  first.PlayCV("res/sound/voice", 1, nullptr);
  ASSERT_TRUE(StepUntilFrames([&] { return first.cv_source->IsPlaying(); }));

  // The channels go to 0.5 * 0.8 = 0.4 at once, while the store keeps the 0.25 saved before.
  first.SetShotVolume(0.5f, false);
  EXPECT_FLOAT_EQ(first.shot_value, 0.5f);
  EXPECT_FLOAT_EQ(first.GetShotVolume(), 0.4f);
  EXPECT_FLOAT_EQ(first.cv_source->Volume(), 0.4f) << "the voice channel follows at once";
  EXPECT_FLOAT_EQ(Store().GetFloat("volume_shot_key", -1), 0.25f);

  // The music key stays absent until Save(), which writes both volumes in one call.
  first.SetLoopVolume(0.75f, false);
  EXPECT_FALSE(Store().HasKey("volume_loop_key"));
  first.Save();
  EXPECT_FLOAT_EQ(Store().GetFloat("volume_shot_key", -1), 0.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat("volume_loop_key", -1), 0.75f);

  // Left unsaved on purpose: the second manager must read 0.5 from the store and not 0.1 from the
  // manager that is still alive.
  first.SetShotVolume(0.1f, false);
  SoundManager& second = MakeManager();
  // Must be set before the Step below, since the saved volumes are read when the manager starts.
  second.volume_loop_key = "music_of_the_second";
  Step();
  EXPECT_FLOAT_EQ(second.shot_value, 0.5f) << "the last saved value";
  EXPECT_FLOAT_EQ(second.loop_value, 1) << "nothing saved under its own key";
  EXPECT_EQ(SoundManager::Instance(), &second);
  // The first manager still exists, but destroying the current instance leaves none; it does not
  // fall back to the earlier one.
  world().DestroyImmediate(second.GetNode());
  EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST_F(SoundManagerTest, TheMusicHoldsOneReferenceOfTheTrackPlayingAndAskingForItAgainDoesNothing) {
  SoundManager& manager = MakeManager();
  Step();
  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  ASSERT_TRUE(ClipsArrived(1));
  ASSERT_NE(clips[0], nullptr);
  EXPECT_EQ(manager.loop_source->Clip().Get(), clips[0]);
  EXPECT_TRUE(manager.loop_source->IsPlaying());
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 1u);

  // The extra frames give an unwanted second load time to show up, either as a callback or as a
  // second reference.
  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  Step(5);
  EXPECT_EQ(clips.size(), 1u) << "the same track calls nothing back";
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 1u) << "and loads nothing";

  manager.PlayLoop("res/sound/bgm_b", RecordClip());
  ASSERT_TRUE(ClipsArrived(2));
  // The length of 40 identifies bgm_b. Once the new track is on the channel, the reference on the
  // old one has been given back.
  EXPECT_FLOAT_EQ(manager.loop_source->Clip()->Length(), 40);
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 0u);
  EXPECT_EQ(Held(manager, "res/sound/bgm_b"), 1u);

  // Returning to the first track shows that a change releases and takes references the same way in
  // both directions, with nothing left over from the first time bgm_a played.
  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  ASSERT_TRUE(ClipsArrived(3));
  EXPECT_FLOAT_EQ(manager.loop_source->Clip()->Length(), 30);
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 1u);
  EXPECT_EQ(Held(manager, "res/sound/bgm_b"), 0u);
  EXPECT_EQ(manager._oldLoopResAsset, ResAssetPool::GetFromUse("res/sound/bgm_a"));
}

TEST_F(SoundManagerTest, AFailedTrackKeepsThePreviousOneHeldAndItsReturnHoldsItOnce) {
  SoundManager& manager = MakeManager();
  Step();
  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  ASSERT_TRUE(ClipsArrived(1));
  // The bundle exists but holds a texture, so the load finishes and the callback gets null.
  manager.PlayLoop("res/tex/avatar", RecordClip());
  ASSERT_TRUE(ClipsArrived(2));
  EXPECT_EQ(clips[1], nullptr);
  // The path moves to the failed track although the old one plays on. The request for bgm_a below
  // is therefore not taken for a repeat of the current track, and it calls back.
  EXPECT_EQ(manager.loop_path, "res/tex/avatar");
  EXPECT_EQ(Held(manager, "res/tex/avatar"), 0u);
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 1u);
  EXPECT_EQ(manager.loop_source->Clip().Get(), clips[0]) << "the previous track plays on";

  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  ASSERT_TRUE(ClipsArrived(3));
  EXPECT_EQ(clips[2], clips[0]);
  // The track was held throughout the failure, so asking for it again must not leave a second
  // reference.
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 1u);
}

TEST_F(SoundManagerTest, ATrackAskedForLaterWinsOverAnEarlierLoadThatFinishesAfterIt) {
  SoundManager& manager = MakeManager();
  Step();
  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  ASSERT_TRUE(ClipsArrived(1));
  manager.PlayLoop("res/sound/bgm_b", RecordClip());  // loads over some frames
  manager.PlayLoop("res/sound/bgm_a", RecordClip());  // cached: plays at once
  // Both requests call back, so three answers are expected in all. The order is the opposite of
  // the order of the calls: the cached bgm_a first, then bgm_b, whose turn has passed by the time
  // it is loaded.
  ASSERT_TRUE(ClipsArrived(3));
  EXPECT_EQ(clips[1], clips[0]) << "the cached track arrives first";
  EXPECT_EQ(clips[2], nullptr) << "the superseded track plays nothing";
  EXPECT_EQ(manager.loop_source->Clip().Get(), clips[0]);
  // The late load must also give back what it took, or bgm_b would stay in memory without ever
  // playing.
  EXPECT_EQ(Held(manager, "res/sound/bgm_b"), 0u);
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 1u);
}

TEST_F(SoundManagerTest, AOneShotHoldsItsReferenceForItsLengthInGameTime) {
  SoundManager& manager = MakeManager();
  Step();
  // With the time scale at 0 frames go on but game time stands still, so the load can finish while
  // the clip's 0.5 s do not run down.
  world().SetTimeScale(0);
  manager.PlayShot("res/sound/hit", 0.5f, RecordClip());
  ASSERT_TRUE(ClipsArrived(1));
  ASSERT_NE(clips[0], nullptr);
  const std::vector<engine::AudioSource::OneShot> sounding = manager.shot_source->SoundingOneShots();
  ASSERT_EQ(sounding.size(), 1u);
  EXPECT_EQ(sounding[0].clip.Get(), clips[0]);
  EXPECT_FLOAT_EQ(sounding[0].volumeScale, 0.5f);

  Step(100);  // two seconds while the game is paused
  EXPECT_EQ(Held(manager, "res/sound/hit"), 1u);
  world().SetTimeScale(1);
  Step(20);  // 0.4 s of the clip's 0.5 s
  EXPECT_EQ(Held(manager, "res/sound/hit"), 1u);
  // That makes 26 frames of 0.02 s, or 0.52 s of game time, just past the clip's 0.5 s.
  Step(6);
  EXPECT_EQ(Held(manager, "res/sound/hit"), 0u);
}

TEST_F(SoundManagerTest, ANamedOneShotPlaysThatClipOfTheBundle) {
  SoundManager& manager = MakeManager();
  Step();
  manager.PlayColShot("res/sound/pack", "coin", 1, RecordClip());
  ASSERT_TRUE(ClipsArrived(1));
  ASSERT_NE(clips[0], nullptr);
  // The bundle's other clip is 0.1 long, so 0.3 shows that the name chose the clip.
  EXPECT_FLOAT_EQ(clips[0]->Length(), 0.3f);
  ASSERT_EQ(manager.shot_source->SoundingOneShots().size(), 1u);
}

TEST_F(SoundManagerTest, AVoiceReplacesTheOneSpeakingAndHoldsItsClipForItsLength) {
  SoundManager& manager = MakeManager(0.5f);
  Step();
  manager.SetShotVolume(0.8f, false);
  std::vector<float> lengths;
  // The callback gets the clip's length in place of the clip. It captures the local vector by
  // reference, so it has to run before the test ends.
  manager.PlayCV("res/sound/voice", 0.5f, [&](float length) { lengths.push_back(length); });
  ASSERT_TRUE(StepUntilFrames([&] { return !lengths.empty(); }));
  EXPECT_FLOAT_EQ(lengths[0], 2);
  // Three factors multiply here: base 0.5, user volume 0.8 and this voice's own 0.5 give 0.2. The
  // second voice has a scale of 1 and gets 0.4.
  EXPECT_FLOAT_EQ(manager.cv_source->Volume(), 0.2f);
  EXPECT_TRUE(manager.cv_source->IsPlaying());
  EXPECT_EQ(Held(manager, "res/sound/voice"), 1u);

  manager.PlayCVPause();
  EXPECT_TRUE(manager.cv_source->IsPaused());
  manager.PlayCV("res/sound/voice", 1, [&](float length) { lengths.push_back(length); });
  ASSERT_EQ(lengths.size(), 2u) << "a cached clip calls back at once";
  EXPECT_TRUE(manager.cv_source->IsPlaying()) << "the new voice replaces the paused one";
  EXPECT_FLOAT_EQ(manager.cv_source->Volume(), 0.4f);
  // Each play holds a reference of its own until its length has passed. Replacing a voice does not
  // release the first one early, so two are held although one is speaking.
  EXPECT_EQ(Held(manager, "res/sound/voice"), 2u);
  // 101 frames of 0.02 s are 2.02 s, past the 2 s length of both plays.
  Step(101);
  EXPECT_EQ(Held(manager, "res/sound/voice"), 0u);
}

struct FailedLoadCase {
  const char* name;
  // Any text other than "PlayCV" takes the one-shot branch of the test.
  const char* call;  // "PlayShot", "PlayCV"
  const char* path;
};

void PrintTo(const FailedLoadCase& c, std::ostream* os) {
  *os << c.name;
}

class SoundFailedLoadTest : public SoundManagerTest, public ::testing::WithParamInterface<FailedLoadCase> {};

// A paused voice is set up first, so that a failed load which cleared, replaced or resumed the
// voice channel would be noticed.
TEST_P(SoundFailedLoadTest, NothingPlaysNothingIsHeldAndTheCallbackHearsOfIt) {
  const FailedLoadCase& c = GetParam();
  SoundManager& manager = MakeManager();
  Step();
  manager.PlayCV("res/sound/voice", 1, nullptr);
  ASSERT_TRUE(StepUntilFrames([&] { return manager.cv_source->IsPlaying(); }));
  const engine::Ref<engine::AudioClip> voice = manager.cv_source->Clip();
  ASSERT_TRUE(voice);
  manager.PlayCVPause();

  std::vector<float> lengths;
  // Converted to std::string so that the text is compared and not the addresses of two literals.
  if (std::string(c.call) == "PlayCV") {
    manager.PlayCV(c.path, 1, [&](float length) { lengths.push_back(length); });
    ASSERT_TRUE(StepUntilFrames([&] { return !lengths.empty(); }));
    // A voice reports failure as a length of 0, where a one-shot reports a null clip.
    EXPECT_EQ(lengths[0], 0.0f);
  } else {
    manager.PlayShot(c.path, 1, RecordClip());
    ASSERT_TRUE(ClipsArrived(1));
    EXPECT_EQ(clips[0], nullptr);
  }
  EXPECT_EQ(manager.cv_source->Clip(), voice) << "the voice channel is left as it was";
  EXPECT_TRUE(manager.cv_source->IsPaused());
  EXPECT_TRUE(manager.shot_source->SoundingOneShots().empty());
  EXPECT_EQ(Held(manager, c.path), 0u);
}

// Each call meets two kinds of failure: a bundle that does not exist, and one that loads but holds
// the wrong type of asset.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFailedLoadTest,
    ::testing::Values(FailedLoadCase{"VoiceOfAMissingBundle", "PlayCV", "res/sound/none"},
                      FailedLoadCase{"VoiceThatIsATexture", "PlayCV", "res/tex/avatar"},
                      FailedLoadCase{"OneShotOfAMissingBundle", "PlayShot", "res/sound/none"},
                      FailedLoadCase{"OneShotThatIsATexture", "PlayShot", "res/tex/avatar"}),
    PrintedCaseName());

TEST_F(SoundManagerTest, DisposeStopsEveryChannelGivesEveryReferenceBackAndStaysUsable) {
  SoundManager& manager = MakeManager();
  Step();
  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  manager.PlayShot("res/sound/hit", 1, RecordClip());
  manager.PlayCV("res/sound/voice", 1, nullptr);
  // Only the music and the one-shot record their clips. The voice was given no callback, so its
  // arrival is awaited through the channel on the next line.
  ASSERT_TRUE(ClipsArrived(2));
  ASSERT_TRUE(StepUntilFrames([&] { return manager.cv_source->IsPlaying(); }));
  manager.PlayShot("res/sound/pack", 1, nullptr);  // still loading when disposed

  manager.Dispose();
  EXPECT_FALSE(manager.loop_source->IsPlaying());
  EXPECT_FALSE(manager.cv_source->IsPlaying());
  EXPECT_TRUE(manager.shot_source->SoundingOneShots().empty());
  // If the path stayed at bgm_a, the PlayLoop at the end would be taken for the same track and do
  // nothing.
  EXPECT_EQ(manager.loop_path, "");
  EXPECT_EQ(manager._oldLoopResAsset, nullptr);
  EXPECT_TRUE(manager.loader->Holding()._resAssetRefRecord.empty());
  EXPECT_TRUE(manager.loader->Holding()._requests.empty());
  // 30 frames are 0.6 s, longer than the 0.5 s one-shot, so a timed release that survived
  // Dispose() would fall due here.
  Step(30);
  EXPECT_EQ(clips.size(), 2u) << "the aborted load calls nothing back";
  EXPECT_TRUE(manager.loader->Holding()._resAssetRefRecord.empty()) << "no late release";

  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  ASSERT_TRUE(ClipsArrived(3));
  EXPECT_NE(clips[2], nullptr);
  EXPECT_TRUE(manager.loop_source->IsPlaying());
  EXPECT_EQ(Held(manager, "res/sound/bgm_a"), 1u);
}

TEST_F(SoundManagerTest, WithoutALoaderEveryPlayIsLoggedAndCalledBackEmpty) {
  SoundManager& manager = MakeManager();
  // Cleared before the first frame, so the manager also has to start without a loader.
  manager.loader = nullptr;
  Step();
  std::vector<float> lengths;
  manager.PlayShot("res/sound/hit", 1, RecordClip());
  manager.PlayLoop("res/sound/bgm_a", RecordClip());
  manager.PlayCV("res/sound/voice", 1, [&](float length) { lengths.push_back(length); });
  // No frame passes between the calls and this check: the callbacks run inside the play methods.
  // Two null clips come from the shot and the music, and the voice reports 0.
  EXPECT_EQ(clips, (std::vector<engine::AudioClip*>{nullptr, nullptr}));
  EXPECT_EQ(lengths, std::vector<float>{0});
  EXPECT_TRUE(Logged(base::LogLevel::Error,
                     "SoundManager: PlayCV: there is no loader, so res/sound/voice is not played"));
  // Disposing has to work as well when there is no loader to give references back to.
  manager.Dispose();
}

using SoundScriptsTest = ClientLuaTestOf<SoundManagerTest>;

TEST_F(SoundScriptsTest, ScriptsSetVolumesAndHearTheVoicesLength) {
  // The shot base of 0.5 times the script's user volume of 0.5 gives 0.25. For the music the
  // script changes the base to 0.5 and calls UpdateVolume to apply it; with the default user
  // volume of 1 the channel ends at 0.5.
  MakeManager(0.5f);
  Step();
  Run(R"lua(
    local sound = SoundManager.Instance
    sound:SetShotVolume(0.5, true)
    sound.loop_base = 0.5
    sound:UpdateVolume()
    sound:PlayCV("res/sound/voice", 1, function(length) voice = length end)
  )lua");
  // voice is a Lua global that the callback sets, so it shows as nil until the clip has loaded.
  ASSERT_TRUE(StepUntilFrames([&] { return Show("voice") != "nil"; }));
  EXPECT_EQ(Show("voice"), "2");
  EXPECT_EQ(Show("{SoundManager.Instance:GetShotVolume(), SoundManager.Instance:GetLoopVolume()}"),
            "{[1]=0.25,[2]=0.5}");
  EXPECT_FLOAT_EQ(Store().GetFloat("volume_shot_key", -1), 0.5f);
  EXPECT_EQ(Show("SoundManager.Instance.cv_source.isPlaying"), "true");
}

// The cases run without SoundManagerTest, so each lambda makes its own node in the current world
// and adds a bare manager with no channels assigned. Both numbers are exact in binary and pass
// through a script without rounding.
INSTANTIATE_TEST_SUITE_P(
    SoundSlots, HotfixHookTest,
    ::testing::Values(HookCase{"SoundManager", "__Hotfix0_GetShotVolume", 0.125f, Returns<float>([] {
                                 engine::Node& node = engine::World::Current().CreateNode("Sound");
                                 return node.AddComponent<SoundManager>()->GetShotVolume();
                               })},
                      HookCase{"SoundManager", "__Hotfix0_GetLoopVolume", 0.75f, Returns<float>([] {
                                 engine::Node& node = engine::World::Current().CreateNode("Sound");
                                 return node.AddComponent<SoundManager>()->GetLoopVolume();
                               })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
