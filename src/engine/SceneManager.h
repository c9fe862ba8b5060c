// Scenes by name and by build index, built from their templates in single or additive mode, at once or
// as an asynchronous operation, and the notifications of loaded and unloaded scenes. One per world,
// reached through World::SceneLoader().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class Scene;
class Template;
class World;

enum class SceneLoadMode {
  Single,    // unloads every other scene (kept nodes stay) and makes the new one active
  Additive,  // adds the scene; the active scene stays
};

// A scene load requested with LoadAsync. It is built in a later frame than the request and completes
// in that frame's asynchronous-operation phase. A load that cannot happen (unknown name or index)
// completes the same way, in the next frame: IsDone, Failed, the reason in Error() and no scene.
class SceneLoadOperation : public AsyncOperation {
 public:
  SceneLoadOperation(World& world, std::string sceneName) : world_(world), sceneName_(std::move(sceneName)) {}

  const std::string& SceneName() const { return sceneName_; }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  // The loaded scene once done, while it stays loaded; null before, after unloading, or on failure.
  Scene* GetScene() const;

 private:
  friend class SceneManager;
  World& world_;
  std::string sceneName_;
  std::string error_;
  int sceneHandle_ = 0;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The build list: "launch" is added first (index 0), the others after it. Returns the build index.
  // Registering a known name again replaces its content and keeps its index.
  int AddToBuild(std::string name, std::shared_ptr<const Template> content);
  // A scene outside the build list (build index -1), loadable by name only.
  void Register(std::string name, std::shared_ptr<const Template> content);
  // Forgets a scene outside the build list whose content is still `content` (a bundle that registered
  // its scenes unregisters them when it is unloaded); false when it is not registered so.
  bool Unregister(std::string_view name, const Template* content);
  int BuildCount() const { return buildCount_; }

  // Builds the scene now. Null (logged) for an unknown name or index.
  Scene* Load(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
  Scene* Load(int buildIndex, SceneLoadMode mode = SceneLoadMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name,
                                                SceneLoadMode mode = SceneLoadMode::Single);
  std::shared_ptr<SceneLoadOperation> LoadAsync(int buildIndex, SceneLoadMode mode = SceneLoadMode::Single);

  // Destroys the scene's nodes and notifies. False (logged) for the scene of kept nodes and for a scene
  // unloaded before.
  bool Unload(Scene& scene);
  // The first loaded scene of that name, or null.
  Scene* FindLoaded(std::string_view name) const;

  using SubscriptionId = std::uint64_t;
  SubscriptionId OnSceneLoaded(std::function<void(Scene&, SceneLoadMode)> handler);
  SubscriptionId OnSceneUnloaded(std::function<void(Scene&)> handler);
  void Unsubscribe(SubscriptionId id);

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    std::shared_ptr<const Template> content;
  };
  struct Pending {
    std::shared_ptr<SceneLoadOperation> operation;
    Entry entry;
    SceneLoadMode mode;
  };
  struct Subscription {
    SubscriptionId id;
    std::function<void(Scene&, SceneLoadMode)> loaded;
    std::function<void(Scene&)> unloaded;
  };

  const Entry* Find(std::string_view name) const;
  const Entry* Find(int buildIndex) const;
  Scene* Build(const Entry& entry, SceneLoadMode mode);
  std::shared_ptr<SceneLoadOperation> Request(const Entry* entry, std::string sceneName, std::string unknown,
                                              SceneLoadMode mode);
  void RunPending();
  void Notify(const std::function<void(const Subscription&)>& deliver);
  Scene* ByHandle(int handle) const;

  World& world_;
  std::vector<Entry> entries_;
  int buildCount_ = 0;
  std::vector<Pending> pending_;
  std::vector<Subscription> subscriptions_;
  SubscriptionId nextSubscription_ = 1;
};

}  // namespace engine
