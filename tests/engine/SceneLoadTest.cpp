/*
 * Exercises loading and unloading of registered scenes, at once or in a later frame, as the single
 * scene or beside others. The fixture registers three templates and subscribes to the loaded and
 * unloaded notifications, so a test can follow a load in two records: the notification list and
 * the journal of the Watcher components. A single load unloads the other scenes, builds the new
 * one and then notifies, while the scene of kept nodes stays. Frames advance through Step, which
 * is what completes asynchronous requests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "FieldSamples.h"
#include "Recorder.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"

namespace keel::test {
namespace {

using base::LogLevel;
using engine::SceneLoadMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A scene with one root holding a Watcher that points at the root's child.
std::string SceneText(const std::string& label) {
  // For "launch" this gives the roots "launch" and "launch-second", with "launch-child" below the
  // first. The label is pasted in unescaped, so it must not contain quotes or backslashes.
  return R"({"roots": [{"name": ")" + label + R"(", "components": [{"type": "Watcher", "fields":
      {"label": ")" +
         label + R"(", "target": {"ref": 1}}}],
      "children": [{"name": ")" +
         label + R"(-child", "id": 1}]}, {"name": ")" + label + R"(-second"}]})";
}

class SceneLoadTest : public EngineTest {
 protected:
  SceneLoadTest() {
    RegisterSampleTypes();
    Watcher::journal = journal;
    // The returned build indexes follow the order of these calls, 0 then 1, and tests below load
    // by those numbers. Register adds the overlay by name without giving it an index.
    EXPECT_EQ(scenes().AddToBuild("launch", engine::SceneFile::Parse(SceneText("launch"), "launch")), 0);
    EXPECT_EQ(scenes().AddToBuild("update", engine::SceneFile::Parse(SceneText("update"), "update")), 1);
    scenes().Register("overlay", engine::SceneFile::Parse(SceneText("overlay"), "overlay"));
    scenes().OnSceneLoaded([this](engine::Scene& scene, SceneLoadMode mode) {
      events.push_back("loaded " + scene.Name() + (mode == SceneLoadMode::Single ? " single" : " additive"));
    });
    // By the time handlers run the scene must already count as unloaded. If it did not, the added
    // suffix would make the event comparisons fail.
    scenes().OnSceneUnloaded([this](engine::Scene& scene) {
      events.push_back("unloaded " + scene.Name() + (scene.IsLoaded() ? " (still loaded?)" : ""));
    });
  }
  // Drops the static's share of the journal, so that a later test does not write into it.
  ~SceneLoadTest() override { Watcher::journal.reset(); }

  engine::SceneManager& scenes() { return world().SceneLoader(); }
  // The scene of kept nodes is part of this list even when a test keeps nothing.
  std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (engine::Scene* scene : world().LoadedScenes()) names.push_back(scene->Name());
    return names;
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::vector<std::string> events;
};

TEST_F(SceneLoadTest, SingleLoadsReplaceEveryOtherSceneButKeptNodesSurvive) {
  // Held as a Ref because the load destroys the node; a plain reference could not be asked about
  // that afterwards.
  engine::Ref<engine::Node> temporary = &world().CreateNode("temporary");
  engine::Node& kept = world().CreateNode("kept");
  engine::Node& keptChild = world().CreateNode("keptChild", &kept);
  kept.KeepAcrossSceneLoads();
  auto keptJournal = std::make_shared<Journal>();
  // The recorder sits on the child, although just the parent is marked as kept, to show that the
  // whole subtree survives undisturbed.
  AddRecorder(keptChild, keptJournal, "kept");
  // Drops what adding the recorder wrote, so any later entry would come from the loads.
  keptJournal->clear();

  engine::Scene* launch = scenes().Load("launch");
  ASSERT_NE(launch, nullptr);
  EXPECT_TRUE(temporary.WasDestroyed());
  EXPECT_EQ(&world().ActiveScene(), launch);
  EXPECT_EQ(launch->BuildIndex(), 0);
  ASSERT_EQ(launch->RootCount(), 2u);
  EXPECT_EQ(launch->RootNodes()[0]->Name(), "launch");
  EXPECT_EQ(launch->RootNodes()[1]->Name(), "launch-second");
  EXPECT_THAT(*journal, ElementsAre("launch:wake target=launch-child peer=null", "launch:enable"));

  journal->clear();
  // An integer selects by build index; 1 is "update".
  engine::Scene* update = scenes().Load(1);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->Name(), "update");
  EXPECT_THAT(*journal,
              ElementsAre("launch:destroy", "update:wake target=update-child peer=null", "update:enable"))
      << "the old scene goes before the new one wakes";
  EXPECT_THAT(SceneNames(), ElementsAre("KeptAcrossSceneLoads", "update"));
  EXPECT_TRUE(kept.IsKeptAcrossSceneLoads());
  EXPECT_THAT(world().KeptScene().RootNodes(), ElementsAre(&kept));
  EXPECT_THAT(*keptJournal, IsEmpty()) << "kept nodes see no callbacks";
  // "Untitled" is the scene the world had before any load. Each unload is announced before the
  // load that caused it.
  EXPECT_THAT(events, ElementsAre("unloaded Untitled", "loaded launch single", "unloaded launch",
                                  "loaded update single"));
}

TEST_F(SceneLoadTest, AdditiveLoadsAddTheSceneAndKeepTheActiveOne) {
  engine::Scene* launch = scenes().Load("launch");
  engine::Scene* overlay = scenes().Load("overlay", SceneLoadMode::Additive);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->BuildIndex(), -1) << "registered outside the build list";
  EXPECT_EQ(&world().ActiveScene(), launch);
  EXPECT_THAT(SceneNames(), ElementsAre("KeptAcrossSceneLoads", "launch", "overlay"));
  EXPECT_EQ(overlay->RootNodes()[0]->Name(), "overlay");
  EXPECT_EQ(overlay->RootNodes()[0]->GetScene(), overlay);
  EXPECT_EQ(scenes().FindLoaded("overlay"), overlay);

  // The overlay was loaded last, yet a node without a parent goes into the active scene, which is
  // still "launch".
  world().CreateNode("later");
  EXPECT_EQ(launch->RootNodes().back()->Name(), "later") << "new roots go into the active scene again";

  EXPECT_TRUE(scenes().Unload(*overlay));
  EXPECT_EQ(scenes().FindLoaded("overlay"), nullptr);
  // Refused with false and an error, because kept nodes have to stay somewhere across loads.
  EXPECT_FALSE(scenes().Unload(world().KeptScene()));
  EXPECT_TRUE(Logged(LogLevel::Error, "The scene of kept nodes cannot be unloaded"));
  EXPECT_THAT(events, ElementsAre("unloaded Untitled", "loaded launch single", "loaded overlay additive",
                                  "unloaded overlay"));
}

// Unloads asked for again, from inside the callbacks of an unload, are refused or finish instead of
// touching a scene that is gone.
TEST_F(SceneLoadTest, UnloadingASceneThatIsGoingOrGoneIsSafe) {
  scenes().Load("launch");
  engine::Scene* overlay = scenes().Load("overlay", SceneLoadMode::Additive);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(scenes().Unload(*overlay));
  // The pointer may still be used here because no frame has ended since the unload.
  EXPECT_FALSE(scenes().Unload(*overlay)) << "the scene stays readable until the end of the frame";
  EXPECT_TRUE(Logged(LogLevel::Error, "The scene 'overlay' is not loaded any more"));

  // From inside the destroy callback of one of its own roots.
  overlay = scenes().Load("overlay", SceneLoadMode::Additive);
  engine::Node& root = *overlay->RootNodes()[0];
  // The unload starts while this root is already being destroyed, so it has to cope with a root
  // that is on its way out. The lambda reads the overlay pointer when it runs.
  AddRecorder(root, journal, "root")->onDestroy = [&](Recorder&) { scenes().Unload(*overlay); };
  // Runs the destroy callback before returning, so the outcome can be checked without a step.
  world().DestroyImmediate(root);
  EXPECT_EQ(scenes().FindLoaded("overlay"), nullptr);

  // By an unload handler while a single load unloads every other scene.
  scenes().Load("overlay", SceneLoadMode::Additive);
  // Subscribed after the fixture's handler, which therefore records "unloaded launch" before this
  // one starts the nested unload. The result of FindLoaded is dereferenced, so the overlay has to
  // be loaded whenever "launch" goes.
  scenes().OnSceneUnloaded([&](engine::Scene& scene) {
    if (scene.Name() == "launch") scenes().Unload(*scenes().FindLoaded("overlay"));
  });
  events.clear();
  ASSERT_NE(scenes().Load("update"), nullptr);
  EXPECT_THAT(SceneNames(), ElementsAre("KeptAcrossSceneLoads", "update"));
  // The overlay is listed once, although both the handler and the single load set out to unload
  // it.
  EXPECT_THAT(events, ElementsAre("unloaded launch", "unloaded overlay", "loaded update single"));
  // Ends the frame, up to which unloaded scenes stay readable, so that their final removal also
  // happens within the test.
  Step();
}

TEST_F(SceneLoadTest, AsynchronousLoadsCompleteInALaterFrameThanTheRequest) {
  Step();
  auto operation = scenes().LoadAsync(1);
  EXPECT_EQ(operation->SceneName(), "update");
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(scenes().FindLoaded("update"), nullptr) << "nothing is built in the requesting frame";
  // Zero stands for a callback that has not run; the frames stepped here count from 1.
  std::int64_t completedIn = 0;
  operation->OnCompleted([&](engine::AsyncOperation&) { completedIn = world().GetTime().frameCount; });
  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_FALSE(operation->Failed());
  EXPECT_EQ(operation->Progress(), 1.0f);
  // The first Step is frame 1, the request follows it, and the next Step is frame 2.
  EXPECT_EQ(completedIn, 2);
  ASSERT_NE(operation->GetScene(), nullptr);
  EXPECT_EQ(operation->GetScene(), scenes().FindLoaded("update"));

  // Asked for from inside a frame, by a component's update: still not in that frame.
  auto requests = std::make_shared<Journal>();
  std::shared_ptr<engine::SceneLoadOperation> fromUpdate;
  Recorder* asker = AddRecorder(world().CreateNode("asker"), requests, "asker");
  asker->onUpdate = [&](Recorder& r) {
    // Additive, so the scene holding the asker and the first operation's scene both stay loaded
    // for the checks below.
    if (!fromUpdate) fromUpdate = scenes().LoadAsync("overlay", SceneLoadMode::Additive);
    r.onUpdate = nullptr;
  };
  Step();  // starts the recorder
  ASSERT_TRUE(fromUpdate);
  EXPECT_FALSE(fromUpdate->IsDone());
  EXPECT_EQ(scenes().FindLoaded("overlay"), nullptr);
  Step();
  EXPECT_TRUE(fromUpdate->IsDone());
  EXPECT_NE(scenes().FindLoaded("overlay"), nullptr);

  // The operation outlives its scene, so it must give null here and not a stale pointer.
  scenes().Unload(*operation->GetScene());
  EXPECT_EQ(operation->GetScene(), nullptr) << "an unloaded scene is no longer handed out";
}

TEST_F(SceneLoadTest, RoutinesWaitForALoadAndWakeSeesTheFieldsSet) {
  auto journalOfRoutine = std::make_shared<Journal>();
  Recorder* host = AddRecorder(world().CreateNode("host"), nullptr, "host");
  // Without this the single load would destroy the host, and with it the routine waiting for that
  // load.
  host->GetNode().KeepAcrossSceneLoads();
  // The coroutine reads its captures through this closure object, so the closure is kept in a
  // variable that outlives the routine. Calling a temporary lambda would leave them dangling after
  // the first suspension.
  auto load = [&]() -> engine::Routine {
    auto operation = scenes().LoadAsync("launch");
    journalOfRoutine->push_back("requested in frame " + std::to_string(world().GetTime().frameCount));
    co_await operation;
    journalOfRoutine->push_back("loaded in frame " + std::to_string(world().GetTime().frameCount) +
                                (scenes().FindLoaded("launch") ? " with the scene" : " without it"));
  };
  Step();
  // The routine runs up to its first wait inside this call, which is why its request is noted in
  // frame 1.
  host->StartRoutine(load());
  Step(2);
  EXPECT_THAT(*journalOfRoutine, ElementsAre("requested in frame 1", "loaded in frame 2 with the scene"));
  EXPECT_THAT(*journal, ElementsAre("launch:wake target=launch-child peer=null", "launch:enable"));
}

TEST_F(SceneLoadTest, UnknownScenesFailLoggedAndCompleteInTheNextFrame) {
  // Holds both forms of one faulty request, since the asynchronous and the direct load must give
  // the same reason.
  struct Case {
    std::function<std::shared_ptr<engine::SceneLoadOperation>()> request;
    std::function<engine::Scene*()> load;
    std::string reason;
  };
  // Two scenes are in the build list, so 7 is past its end. -1 is what BuildIndex gives for the
  // overlay, but it must not find that scene.
  const std::vector<Case> cases = {
      {[&] { return scenes().LoadAsync("nowhere"); }, [&] { return scenes().Load("nowhere"); },
       "no scene named 'nowhere' is registered"},
      {[&] { return scenes().LoadAsync(7); }, [&] { return scenes().Load(7); },
       "no scene has the build index 7"},
      {[&] { return scenes().LoadAsync(-1, SceneLoadMode::Additive); },
       [&] { return scenes().Load(-1, SceneLoadMode::Additive); }, "no scene has the build index -1"},
  };
  // Provides a loaded scene that the failing requests could wrongly remove.
  scenes().Load("launch");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    log().Clear();
    auto operation = c.request();
    // The error is logged at the request, but the operation finishes in the next frame, just as a
    // successful one does.
    EXPECT_TRUE(Logged(LogLevel::Error, "Cannot load the scene: " + c.reason));
    EXPECT_FALSE(operation->IsDone());
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(operation->Error(), c.reason);
    EXPECT_EQ(operation->GetScene(), nullptr);

    // The direct load has to log the reason itself.
    log().Clear();
    EXPECT_EQ(c.load(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Cannot load the scene: " + c.reason));
    EXPECT_THAT(SceneNames(), ElementsAre("KeptAcrossSceneLoads", "launch"))
        << "a failed load changes nothing";
  }
}

TEST_F(SceneLoadTest, NotificationsStopOnUnsubscribeEvenDuringADelivery) {
  std::vector<std::string> seen;
  // Declared ahead of the first handler, which captures it by reference; the real id is assigned
  // once the second handler is subscribed.
  engine::SceneManager::SubscriptionId second = 0;
  const auto first = scenes().OnSceneLoaded([&](engine::Scene& scene, SceneLoadMode) {
    seen.push_back("first " + scene.Name());
    scenes().Unsubscribe(second);
  });
  second = scenes().OnSceneLoaded(
      [&](engine::Scene& scene, SceneLoadMode) { seen.push_back("second " + scene.Name()); });
  scenes().Load("launch");
  EXPECT_THAT(seen, ElementsAre("first launch")) << "unsubscribed by an earlier handler of the same delivery";
  scenes().Unsubscribe(first);
  scenes().Load("update");
  // With both handlers gone, loading "update" adds nothing to the list.
  EXPECT_THAT(seen, ElementsAre("first launch"));
}

TEST_F(SceneLoadTest, SingleLoadsRestartTheTimeSinceLoad) {
  // Lets some time pass first, so that a zero after the load proves a restart.
  Step(5);
  scenes().Load("launch");
  EXPECT_EQ(world().GetTime().TimeSinceSceneLoad(), 0);
  Step(2);
  scenes().Load("overlay", SceneLoadMode::Additive);
  EXPECT_NEAR(world().GetTime().TimeSinceSceneLoad(), 2 * kFrameDelta, 1e-9) << "additive loads do not";
}

TEST_F(SceneLoadTest, CodeBuiltScenesAndReRegistration) {
  // Replaces the content registered as "launch". The count stays at 2, because the overlay was
  // never in the build list.
  scenes().AddToBuild(
      "launch",
      std::make_shared<engine::Template>("launch in code", [](engine::World& w, engine::Node& parent) {
        // The nodes are created below the parent handed in and returned as the roots; after the
        // load they are roots of the scene.
        return std::vector<engine::Node*>{&w.CreateNode("built in code", &parent)};
      }));
  EXPECT_EQ(scenes().BuildCount(), 2) << "registering a name again keeps its index";
  engine::Scene* launch = scenes().Load(0);
  ASSERT_NE(launch, nullptr);
  ASSERT_EQ(launch->RootCount(), 1u);
  EXPECT_EQ(launch->RootNodes()[0]->Name(), "built in code") << "scene roots get no copy suffix";
}

}  // namespace
}  // namespace keel::test
