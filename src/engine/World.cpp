/*
 * Owns the scenes and their nodes, drives the phases of each frame and takes objects down in
 * stages. Destroy only queues an object's anchor; near the end of Step, RunDeferredDestroys passes
 * it to DestroyImmediate, which delivers the callbacks, unlists the object and buries it, and Step
 * frees the buried objects last. Queues hold anchors instead of pointers, so an entry whose object
 * has gone meanwhile reads as null and is skipped. Callbacks may change nearly everything while it
 * is being walked, which is why the loops work on copies, moved-out queues or fixed counts.
 */
#include "engine/World.h"

#include <algorithm>
#include <cstdlib>

#include "base/Log.h"
#include "engine/AsyncOperation.h"
#include "engine/EngineTypes.h"
#include "engine/LogMessages.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleRegistry.h"

namespace engine {
namespace {
// Live worlds in construction order; the last is current, so any of them may go first.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

World::World()
    : updates_(0, Component::kWantsUpdate),
      lateUpdates_(1, Component::kWantsLateUpdate),
      fixedSteps_(2, Component::kWantsFixedStep),
      application_(*this),
      routines_(std::make_unique<RoutineScheduler>(*this)) {
  RegisterEngineTypes();
  LiveWorlds().push_back(this);
  // The active scene has to exist before any node is created without a parent, because CreateNode
  // puts such nodes into it.
  activeScene_ = &CreateScene("Untitled", -1);
  keptScene_ = &CreateScene("KeptAcrossSceneLoads", -1);
  sceneManager_ = std::make_unique<SceneManager>(*this);
  assets_ = std::make_unique<AssetStore>();
  bundles_ = std::make_unique<BundleRegistry>(*this);
}

World::~World() {
  // Services go first, newest first, while the graph they point into is still whole.
  while (!services_.empty()) services_.pop_back();
  *alive_ = false;
  // Objects parked for the end of the frame go while everything they may reach still stands.
  ReleaseBuriedObjects();
  // Tear down without callbacks: routines first (their frames may hold handles), then the graph.
  routines_.reset();
  sceneManager_.reset();
  // Only the roots go here. The Scene objects stay in scenes_, so the scene_ pointers of the nodes
  // remain valid while the nodes are destroyed.
  for (auto& scene : scenes_) scene->roots_.clear();
  buriedNodes_.clear();
  buriedComponents_.clear();
  buriedScenes_.clear();
  // Last: components may hold assets until they are gone.
  bundles_.reset();
  assets_.reset();
  // The world stays listed until its members above are gone, so their destructors can still find a
  // current world.
  std::erase(LiveWorlds(), this);
}

// Ends the process when there is no world; callers that can run without one use CurrentOrNull.
World& World::Current() {
  World* current = CurrentOrNull();
  if (!current) {
    base::Log::Error("World", "No engine world exists");
    std::abort();
  }
  return *current;
}

World* World::CurrentOrNull() {
  return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

// --- scene graph ------------------------------------------------------------------------------------

Node& World::CreateNode(std::string name, Node* parent) {
  std::unique_ptr<Node> owned(new Node(*this, std::move(name)));
  Node& node = *owned;
  // The transform comes with the node, so it gets its creation index and its place in the callback
  // lists here.
  Register(node.GetTransform());
  if (parent) {
    node.parent_ = parent;
    node.scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
  } else {
    node.scene_ = activeScene_;
    activeScene_->roots_.push_back(std::move(owned));
  }
  // Comes after the node is linked, since its active state in the hierarchy depends on its
  // ancestors.
  node.UpdateActiveInHierarchy();
  return node;
}

Node& World::CreateRectNode(std::string name, Node* parent) {
  Node& node = CreateNode(std::move(name), parent);
  node.MakeRect();
  return node;
}

// The node stays in the tree and keeps getting callbacks until the deferred destroys run. Queuing
// it twice does no harm: by the second entry its anchor is cleared.
void World::Destroy(Node& node) {
  if (node.destroying_) return;
  destroyQueue_.push_back(node.Anchor());
}

void World::Destroy(Component& component) {
  if (component.destroying_) return;
  if (&component == &component.GetNode().GetTransform()) {
    base::Log::Error("World", "A node's transform cannot be destroyed on its own; destroy the node '" +
                                  component.GetNode().Name() + "'");
    return;
  }
  destroyQueue_.push_back(component.Anchor());
}

void World::DestroyImmediate(Component& component) {
  if (component.destroying_) return;
  Node& node = component.GetNode();
  if (&component == &node.GetTransform()) {
    base::Log::Error(
        "World", "A node's transform cannot be destroyed on its own; destroy the node '" + node.Name() + "'");
    return;
  }
  component.DeliverDisable();
  // Set before OnDestroy, so that a destroy call for this component from inside the callback
  // returns at once.
  component.destroying_ = true;
  if (component.woken_) Invoke(component, "OnDestroy", [&component] { component.OnDestroy(); });
  component.StopAllRoutines();
  auto& list = node.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == list.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  Unlist(*owned);
  owned->Unanchor();
  // Buried instead of deleted, because the component may be destroying itself from one of its own
  // callbacks, which still has to return.
  Bury(std::move(owned));
}

void World::DestroyImmediate(Node& node) {
  if (node.destroying_) return;
  // Collect the subtree first: callbacks may change the hierarchy while it goes.
  std::vector<Node*> subtree;
  node.Walk([&](Node& n) { subtree.push_back(&n); });
  // The whole subtree is marked before the first callback, so a callback that destroys one of
  // these nodes again returns without effect.
  for (Node* n : subtree) n->destroying_ = true;
  std::vector<Component*> components;
  for (Node* n : subtree) {
    for (const auto& c : n->components_) components.push_back(c.get());
  }
  // All components are disabled before the first OnDestroy runs, so no OnDestroy meets a part of
  // the subtree that is still waiting for its disable.
  for (Component* c : components) c->DeliverDisable();
  for (Component* c : components) {
    c->destroying_ = true;
    if (c->woken_) Invoke(*c, "OnDestroy", [c] { c->OnDestroy(); });
    c->StopAllRoutines();
  }
  // Anything added to the subtree by the callbacks above goes with it.
  node.Walk([this](Node& n) {
    n.destroying_ = true;
    for (const auto& c : n.components_) {
      c->destroying_ = true;
      Unlist(*c);
      c->Unanchor();
    }
    n.Unanchor();
  });
  Bury(node.Detach());
}

void World::Bury(std::unique_ptr<Node> node) {
  buriedNodes_.push_back(std::move(node));
}
void World::Bury(std::unique_ptr<Component> component) {
  buriedComponents_.push_back(std::move(component));
}

// With a slash, the first part must name an active root and the rest is looked up below it:
// "Menu/Panel/Icon" asks each active root Menu for "Panel/Icon" until one has it. Without a slash,
// the trees are searched scene by scene for the name.
Node* World::FindNode(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view first = nameOrPath.substr(0, slash);
    for (const Scene* scene : LoadedScenes()) {
      for (const auto& root : scene->roots_) {
        if (root->ActiveInHierarchy() && root->Name() == first) {
          if (Node* found = root->Find(nameOrPath.substr(slash + 1))) return found;
        }
      }
    }
    return nullptr;
  }
  Node* found = nullptr;
  for (const Scene* scene : LoadedScenes()) {
    for (const auto& root : scene->roots_) {
      root->Walk(
          [&](Node& n) {
            // Walk continues after a match, so the test of found keeps the first one.
            if (!found && n.Name() == nameOrPath) found = &n;
          },
          false);
      if (found) return found;
    }
  }
  return nullptr;
}

// --- scenes -----------------------------------------------------------------------------------------

std::vector<Scene*> World::LoadedScenes() const {
  // A copy of the pointers, so callers can load or unload scenes while they go through it. The
  // scene of kept nodes is included.
  std::vector<Scene*> loaded;
  for (const auto& scene : scenes_) loaded.push_back(scene.get());
  return loaded;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
  // Each scene gets a new handle. Scenes are held by pointer, so the returned reference stays
  // valid when the vector grows.
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, nextSceneHandle_++));
  return *scenes_.back();
}

bool World::UnloadScene(Scene& scene) {
  if (&scene == keptScene_) {
    base::Log::Error("World", "The scene of kept nodes cannot be unloaded");
    return false;
  }
  if (!scene.loaded_) {
    base::Log::Error("World", "The scene '" + scene.Name() + "' is not loaded any more");
    return false;
  }
  // Roots that destroy callbacks create go too. A root already being destroyed (the unload runs inside
  // its callbacks) finishes on its own and leaves this scene's buried root list then.
  const auto live = [](const std::unique_ptr<Node>& root) { return !root->destroying_; };
  // Goes from the last root to the first and searches anew each round, because every destroy
  // changes the list and would invalidate a kept iterator.
  for (auto it = std::find_if(scene.roots_.rbegin(), scene.roots_.rend(), live); it != scene.roots_.rend();
       it = std::find_if(scene.roots_.rbegin(), scene.roots_.rend(), live)) {
    DestroyImmediate(**it);
  }
  scene.loaded_ = false;
  scene.Unanchor();
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  buriedScenes_.push_back(std::move(*it));
  scenes_.erase(it);
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    // The first remaining scene other than the kept one becomes active. If only the kept scene is
    // left, an empty one is created, so that nodes without a parent still have a place to go.
    for (const auto& s : scenes_) {
      if (s.get() != keptScene_) {
        activeScene_ = s.get();
        break;
      }
    }
    if (!activeScene_) activeScene_ = &CreateScene("Untitled", -1);
  }
  return true;
}

// --- frame loop -------------------------------------------------------------------------------------

void World::Register(Component& component) {
  component.creationIndex_ = nextCreationIndex_++;
  for (CallbackList* list : {&updates_, &lateUpdates_, &fixedSteps_}) list->Add(component);
}

void World::RefreshCallbacks(Component& component) {
  for (CallbackList* list : {&updates_, &lateUpdates_, &fixedSteps_}) list->Refresh(component);
}

void World::Unlist(Component& component) {
  for (CallbackList* list : {&updates_, &lateUpdates_, &fixedSteps_}) list->Remove(component);
}

void World::QueueStart(Component& component) {
  // A component is queued at most once at a time and not again after it has started.
  if (component.startQueued_ || component.started_) return;
  component.startQueued_ = true;
  startQueue_.push_back(component.Anchor());
}

void World::QueueVisible(std::shared_ptr<AsyncOperation> operation) {
  finishing_.push_back(std::move(operation));
}

World::HookId World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back(Hook{nextHookId_, phase, std::move(hook)});
  return nextHookId_++;
}

void World::RemoveFrameHook(HookId id) {
  for (auto& hook : hooks_) {
    // Only empties the function; RunHooks may be walking the list by index, so it erases the entry
    // itself when it is done.
    if (hook.id == id) hook.run = nullptr;
  }
}

void World::RunHooks(FramePhase phase) {
  // The count is taken first, so a hook added by another hook waits until its phase is run again.
  const size_t count = hooks_.size();
  for (size_t i = 0; i < count; ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].run) continue;
    auto run = hooks_[i].run;  // the hook list may grow meanwhile
    base::CallLogged("World", run, "Frame hook");
  }
  std::erase_if(hooks_, [](const Hook& h) { return !h.run; });
}

void World::Step(double unscaledDeltaSeconds) {
  // Zero, negative and NaN input all give 0, so clocks do not run backwards. A step of 0.016 at
  // time scale 0.5 adds 0.016 to unscaled time and 0.008 to game time.
  const double dt = unscaledDeltaSeconds > 0 ? unscaledDeltaSeconds : 0;
  ++time_.frameCount;
  application_.BeginFrame(time_.frameCount);
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  LogMessages::DeliverPending();
  RunFixedSteps();
  RunHooks(FramePhase::Input);
  // Starts run before the updates, so a component that starts in this frame can also get its
  // update in it.
  RunStarts();
  updates_.Run([this](Component& c) { Invoke(c, "OnUpdate", [&c] { c.OnUpdate(); }); });
  routines_->ResumeFrameWaits();
  RunHooks(FramePhase::AsyncOperations);
  // Operations become visible before ResumeAsyncWaits, so routines waiting for them can go on in
  // the same frame.
  RunAsyncCompletions();
  routines_->ResumeAsyncWaits();
  timers_.Tick(time_.time, time_.unscaledTime);
  RunHooks(FramePhase::Tweens);
  lateUpdates_.Run([this](Component& c) { Invoke(c, "OnLateUpdate", [&c] { c.OnLateUpdate(); }); });
  RunHooks(FramePhase::CanvasUpdate);
  RunHooks(FramePhase::Gui);
  routines_->ResumeEndOfFrameWaits();
  RunHooks(FramePhase::EndOfFrame);
  RunDeferredDestroys();

  bundles_->Reclaim();
  assets_->Reclaim();
  // Freed after the last callbacks of the frame, so pointers to destroyed objects hold until here.
  // Nodes go before scenes, as they point to their scene.
  buriedNodes_.clear();
  buriedComponents_.clear();
  buriedScenes_.clear();
  ReleaseBuriedObjects();
}

void World::ReleaseAtEndOfFrame(std::shared_ptr<void> object) {
  if (object) buriedObjects_.push_back(std::move(object));
}

void World::ReleaseBuriedObjects() {
  // A destructor may park another object; that one waits for the next frame.
  std::vector<std::shared_ptr<void>> released = std::move(buriedObjects_);
  buriedObjects_.clear();
  released.clear();
}

void World::RunFixedSteps() {
  if (time_.fixedDeltaTime <= 0) return;
  fixedAccumulator_ += time_.deltaTime;
  // Catch up at most maximumFixedCatchUp of game time; the rest is dropped.
  const double cap = std::max(time_.maximumFixedCatchUp, time_.fixedDeltaTime);
  if (fixedAccumulator_ > cap) fixedAccumulator_ = cap;
  constexpr double kEpsilon = 1e-9;
  // The epsilon keeps rounding errors from delaying a step that is due. A frame of 0.05 with steps
  // of 0.02 runs two and leaves 0.01 for the next frame.
  while (fixedAccumulator_ + kEpsilon >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    fixedSteps_.Run([this](Component& c) { Invoke(c, "OnFixedStep", [&c] { c.OnFixedStep(); }); });
    routines_->ResumeFixedStepWaits();
  }
}

void World::RunStarts() {
  // The queue is moved out first, so starts queued by an OnStart wait for the next frame.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (const auto& anchor : queue) {
    auto* c = static_cast<Component*>(anchor->object);
    if (!c) continue;
    // Cleared even if the component is disabled by now and gets skipped, so that QueueStart can
    // accept it again later.
    c->startQueued_ = false;
    if (c->started_ || !c->enableDelivered_) continue;
    c->started_ = true;
    RefreshCallbacks(*c);
    Invoke(*c, "OnStart", [c] { c->OnStart(); });
  }
}

void World::RunAsyncCompletions() {
  // Operations queued while others become visible land in the fresh list and are looked at in the
  // next frame.
  auto finishing = std::move(finishing_);
  finishing_.clear();
  for (auto& operation : finishing) {
    if (operation->startFrame_ >= time_.frameCount) {
      finishing_.push_back(std::move(operation));  // never visible in the frame that started it
    } else {
      operation->MakeVisible();
    }
  }
}

void World::RunDeferredDestroys() {
  // Destroy callbacks may queue more destroys; they go in the same pass.
  while (!destroyQueue_.empty()) {
    // Moved out because destroy callbacks append to destroyQueue_, which would invalidate the
    // loop's iterators.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& anchor : queue) {
      Object* object = anchor->object;
      if (!object) continue;
      if (auto* node = dynamic_cast<Node*>(object)) {
        DestroyImmediate(*node);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyImmediate(*component);
      }
    }
  }
}

void World::DeliverApplicationEvent(const std::function<void(Component&)>& deliver, const char* name) {
  // The receivers are fixed before the first delivery, since a callback may change the tree. One
  // destroyed meanwhile is skipped, one disabled meanwhile still gets the event, and one enabled
  // meanwhile does not.
  std::vector<std::shared_ptr<detail::Anchor>> targets;
  for (const auto& scene : scenes_) {
    for (const auto& root : scene->roots_) {
      root->Walk([&](Node& n) {
        for (const auto& c : n.components_) {
          if (c->enableDelivered_) targets.push_back(c->Anchor());
        }
      });
    }
  }
  for (const auto& anchor : targets) {
    if (auto* c = static_cast<Component*>(anchor->object)) Invoke(*c, name, [&] { deliver(*c); });
  }
}

}  // namespace engine
