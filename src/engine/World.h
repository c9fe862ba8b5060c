// The headless engine: owns the scene graph and runs the frame loop, stepped by the host or a test with
// a given delta. One world is current at a time; client code reaches it through World::Current().
//
// Phases of one frame, in order (see docs/ARCHITECTURE.md):
//   log messages of other threads, fixed steps, input dispatch, start callbacks, updates, routines
//   (frame, seconds, conditions), asynchronous operations become visible, frame timers, tweens, late
//   updates, canvas update (UI layout), debug GUI, end-of-frame routines, deferred destroys.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/CallbackList.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/TimerService.h"

namespace engine {

class AssetStore;
class BundleRegistry;
class AsyncOperation;
class Component;
class Node;
class RoutineScheduler;
class SceneManager;

// Points where services hook into the frame loop.
enum class FramePhase { Input, AsyncOperations, Tweens, CanvasUpdate, Gui, EndOfFrame };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world constructed last and not yet destroyed. Aborts when there is none.
  static World& Current();
  static World* CurrentOrNull();
  // Reads false once this world is destroyed; held by objects that may outlive it.
  std::shared_ptr<const bool> AliveToken() const { return alive_; }

  // Scene graph.
  Node& CreateNode(std::string name, Node* parent = nullptr);
  Node& CreateRectNode(std::string name, Node* parent = nullptr);
  // Deferred: the object goes at the end of the frame and is found by lookups until then.
  void Destroy(Node& node);
  void Destroy(Component& component);
  void DestroyImmediate(Node& node);
  void DestroyImmediate(Component& component);
  // The first active node with this name, or the node at a "/"-separated path from a root.
  Node* FindNode(std::string_view nameOrPath) const;

  // Scenes. New root nodes go into the active scene; kept nodes live in a scene of their own.
  Scene& ActiveScene() { return *activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  Scene& KeptScene() { return *keptScene_; }
  std::vector<Scene*> LoadedScenes() const;
  Scene& CreateScene(std::string name, int buildIndex);
  // Destroys the scene's nodes at once and forgets the scene; the Scene object itself stays readable
  // (not loaded) until the end of the frame, so unload notifications can name it. False (logged) for
  // the scene of kept nodes and for a scene unloaded before.
  bool UnloadScene(Scene& scene);
  // Registered scenes, loading and load notifications.
  SceneManager& SceneLoader() { return *sceneManager_; }

  // Frame loop.
  void Step(double unscaledDeltaSeconds);
  const Time& GetTime() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(double seconds) { time_.fixedDeltaTime = seconds; }
  void MarkSceneLoaded() { time_.sceneLoadTime = time_.time; }
  using HookId = std::uint64_t;
  HookId AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(HookId id);
  // Keeps an object that was replaced mid-frame alive until the end of the frame, after the deferred
  // destroys, so references taken earlier in the frame stay valid; a world going away releases it first.
  void ReleaseAtEndOfFrame(std::shared_ptr<void> object);

  Application& App() { return application_; }
  TimerService& Timers() { return timers_; }
  Clock& WallClock() { return clock_; }
  RoutineScheduler& Routines() { return *routines_; }
  // Owns the world's textures, sprites and other assets.
  AssetStore& Assets() { return *assets_; }
  // The open resource bundles.
  BundleRegistry& Bundles() { return *bundles_; }

  // A service that lives as long as this world (the tween runner, the event system), made on first use
  // from the world and destroyed first when the world goes.
  template <class S>
  S& Service();

  // Calls a component's callback, logging (not propagating) anything it throws.
  template <class F>
  void Invoke(Component& component, const char* callback, F&& f);

 private:
  friend class Node;
  friend class Component;
  friend class AsyncOperation;
  friend class Application;

  void Register(Component& component);
  void QueueStart(Component& component);
  void QueueVisible(std::shared_ptr<AsyncOperation> operation);
  void RunHooks(FramePhase phase);
  void RunFixedSteps();
  void RunStarts();
  // The per-frame lists see a component's readiness change and its departure.
  void RefreshCallbacks(Component& component);
  void Unlist(Component& component);
  void RunAsyncCompletions();
  void RunDeferredDestroys();
  void DeliverApplicationEvent(const std::function<void(Component&)>& deliver, const char* name);
  void Bury(std::unique_ptr<Node> node);
  void Bury(std::unique_ptr<Component> component);
  void ReleaseBuriedObjects();

  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> run;
  };

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Time time_;
  double fixedAccumulator_ = 0;
  std::uint64_t nextCreationIndex_ = 1;
  int nextSceneHandle_ = 1;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* keptScene_ = nullptr;
  // One list per per-frame callback, in creation order; a component leaves a list once it shows that it
  // does not override that callback, so each pass visits only the components that want it.
  CallbackList updates_;
  CallbackList lateUpdates_;
  CallbackList fixedSteps_;
  std::vector<std::shared_ptr<detail::Anchor>> startQueue_;
  std::vector<std::shared_ptr<detail::Anchor>> destroyQueue_;
  std::vector<std::shared_ptr<AsyncOperation>> finishing_;
  std::vector<std::unique_ptr<Node>> buriedNodes_;
  std::vector<std::unique_ptr<Component>> buriedComponents_;
  std::vector<std::unique_ptr<Scene>> buriedScenes_;
  std::vector<std::shared_ptr<void>> buriedObjects_;
  std::vector<Hook> hooks_;
  HookId nextHookId_ = 1;
  Application application_;
  TimerService timers_;
  Clock clock_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> sceneManager_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<BundleRegistry> bundles_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
};

}  // namespace engine

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {

template <class S>
S& World::Service() {
  for (auto& [type, service] : services_) {
    if (type == typeid(S)) return *static_cast<S*>(service.get());
  }
  auto made = std::make_shared<S>(*this);
  S& service = *made;
  services_.emplace_back(typeid(S), std::move(made));
  return service;
}

template <class F>
void World::Invoke(Component& component, const char* callback, F&& f) {
  base::CallLogged("World", std::forward<F>(f), [&] {
    return component.GetType().name + "." + callback + " of node '" + component.GetNode().Name() + "'";
  });
}

}  // namespace engine
