/*
 * Keeps a registry of named scene contents and loads them into the world. A direct load builds at
 * once; an asynchronous one copies the registry entry into a queue that a frame hook works off in
 * a later frame, and both go through Build. Because building and notifying can run code that
 * unloads scenes, a scene is remembered by its handle across such calls and looked up again
 * afterwards.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace engine {

namespace {

std::string UnknownName(std::string_view name) {
  return "no scene named '" + std::string(name) + "' is registered";
}

std::string UnknownIndex(int buildIndex) {
  return "no scene has the build index " + std::to_string(buildIndex);
}

}  // namespace

// Looks the handle up on each call, so the result turns null once the scene is unloaded; handle 0
// means none was built.
Scene* SceneLoadOperation::GetScene() const {
  if (!IsDone() || sceneHandle_ == 0) return nullptr;
  for (Scene* scene : world_.LoadedScenes()) {
    if (scene->Handle() == sceneHandle_) return scene;
  }
  return nullptr;
}

SceneManager::SceneManager(World& world) : world_(world) {
  world_.AddFrameHook(FramePhase::AsyncOperations, [this] { RunPending(); });
}

SceneManager::~SceneManager() = default;

// --- registration -----------------------------------------------------------------------------------

int SceneManager::AddToBuild(std::string name, std::shared_ptr<const Template> content) {
  for (Entry& entry : entries_) {
    if (entry.name == name) {
      entry.content = std::move(content);
      // An entry that already has an index keeps it when its content is replaced; one known just
      // by name gets the next free index now.
      if (entry.buildIndex < 0) entry.buildIndex = buildCount_++;
      return entry.buildIndex;
    }
  }
  entries_.push_back(Entry{std::move(name), buildCount_, std::move(content)});
  return buildCount_++;
}

void SceneManager::Register(std::string name, std::shared_ptr<const Template> content) {
  for (Entry& entry : entries_) {
    if (entry.name == name) {
      entry.content = std::move(content);
      return;
    }
  }
  // The index -1 makes the entry loadable by name alone.
  entries_.push_back(Entry{std::move(name), -1, std::move(content)});
}

bool SceneManager::Unregister(std::string_view name, const Template* content) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // Comparing the content keeps a caller from removing a newer registration under the same name;
    // build scenes are never removed here.
    if (it->name == name && it->buildIndex < 0 && it->content.get() == content) {
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

const SceneManager::Entry* SceneManager::Find(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
  // Otherwise -1 would match an entry that has no build index.
  if (buildIndex < 0) return nullptr;
  for (const Entry& entry : entries_) {
    if (entry.buildIndex == buildIndex) return &entry;
  }
  return nullptr;
}

// --- loading ----------------------------------------------------------------------------------------

Scene* SceneManager::Load(std::string_view name, SceneLoadMode mode) {
  if (const Entry* entry = Find(name)) return Build(*entry, mode);
  base::Log::Error("SceneManager", "Cannot load the scene: " + UnknownName(name));
  return nullptr;
}

Scene* SceneManager::Load(int buildIndex, SceneLoadMode mode) {
  if (const Entry* entry = Find(buildIndex)) return Build(*entry, mode);
  base::Log::Error("SceneManager", "Cannot load the scene: " + UnknownIndex(buildIndex));
  return nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name, SceneLoadMode mode) {
  return Request(Find(name), std::string(name), UnknownName(name), mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(int buildIndex, SceneLoadMode mode) {
  const Entry* entry = Find(buildIndex);
  return Request(entry, entry ? entry->name : std::string(), UnknownIndex(buildIndex), mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::Request(const Entry* entry, std::string sceneName,
                                                          std::string unknown, SceneLoadMode mode) {
  auto operation = std::make_shared<SceneLoadOperation>(world_, std::move(sceneName));
  if (!entry) {
    base::Log::Error("SceneManager", "Cannot load the scene: " + unknown);
    operation->error_ = std::move(unknown);
    operation->Finish();  // visible in the next frame, like a load that happens
    return operation;
  }
  // Holds a copy of the entry, so registering or unregistering before the build does not affect
  // this load.
  pending_.push_back(Pending{operation, *entry, mode});
  return operation;
}

void SceneManager::RunPending() {
  const std::int64_t frame = world_.GetTime().frameCount;
  // Loads requested by what these builds wake wait for the next frame.
  std::vector<Pending> due;
  // Taken out of the queue before building, because a build may queue more loads. A request
  // started in frame 7 waits until frame 8.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.operation->StartFrame() >= frame) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (Pending& p : due) {
    if (Scene* scene = Build(p.entry, p.mode)) {
      // Set before Finish, so that a done operation can already give its scene.
      p.operation->sceneHandle_ = scene->Handle();
    } else {
      p.operation->error_ = "the scene '" + p.entry.name + "' was unloaded while it was built";
    }
    p.operation->Finish();
  }
}

// Returns null if the new scene is gone by the end, be it through its own content or a handler.
Scene* SceneManager::Build(const Entry& entry, SceneLoadMode mode) {
  Scene& scene = world_.CreateScene(entry.name, entry.buildIndex);
  const int handle = scene.Handle();
  const int previousActive = world_.ActiveScene().Handle();
  // New roots land in the active scene, so the scene being built is active while it is built.
  world_.SetActiveScene(scene);
  if (mode == SceneLoadMode::Single) {
    for (Scene* other : world_.LoadedScenes()) {
      // An unload notification may have unloaded a later one already.
      if (other != &scene && other != &world_.KeptScene() && other->IsLoaded()) Unload(*other);
    }
  }
  // Without content nothing is added to the new scene.
  if (entry.content) entry.content->Build(world_, nullptr);
  Scene* built = ByHandle(handle);
  // A Single load leaves the new scene active; any other mode gives the role back, unless the
  // previous scene was unloaded meanwhile.
  if (mode == SceneLoadMode::Single) {
    world_.MarkSceneLoaded();
  } else if (Scene* previous = ByHandle(previousActive)) {
    world_.SetActiveScene(*previous);
  }
  if (!built) return nullptr;
  Notify([&](const Subscription& s) {
    if (s.loaded) s.loaded(*built, mode);
  });
  return ByHandle(handle);
}

// The world may refuse, and then nobody is notified; otherwise handlers run after the unloading.
bool SceneManager::Unload(Scene& scene) {
  if (!world_.UnloadScene(scene)) return false;
  Notify([&](const Subscription& s) {
    if (s.unloaded) s.unloaded(scene);
  });
  return true;
}

// Of several scenes with the same name the first in the world's list is returned; the kept scene
// is never found.
Scene* SceneManager::FindLoaded(std::string_view name) const {
  for (Scene* scene : world_.LoadedScenes()) {
    if (scene->Name() == name && scene != &world_.KeptScene()) return scene;
  }
  return nullptr;
}

Scene* SceneManager::ByHandle(int handle) const {
  for (Scene* scene : world_.LoadedScenes()) {
    if (scene->Handle() == handle) return scene;
  }
  return nullptr;
}

// --- notifications ----------------------------------------------------------------------------------

SceneManager::SubscriptionId SceneManager::OnSceneLoaded(std::function<void(Scene&, SceneLoadMode)> handler) {
  // Both kinds of handler share one list and one id sequence, so Unsubscribe needs no kind. The
  // unused handler stays empty, and callers of Notify test for that.
  subscriptions_.push_back(Subscription{nextSubscription_, std::move(handler), {}});
  return nextSubscription_++;
}

SceneManager::SubscriptionId SceneManager::OnSceneUnloaded(std::function<void(Scene&)> handler) {
  subscriptions_.push_back(Subscription{nextSubscription_, {}, std::move(handler)});
  return nextSubscription_++;
}

void SceneManager::Unsubscribe(SubscriptionId id) {
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

void SceneManager::Notify(const std::function<void(const Subscription&)>& deliver) {
  // Handlers may subscribe or unsubscribe: run a snapshot, skipping any unsubscribed meanwhile.
  const std::vector<Subscription> snapshot = subscriptions_;
  // Handlers added during the delivery are not in the snapshot and first hear of the next event.
  for (const Subscription& s : snapshot) {
    const bool still = std::any_of(subscriptions_.begin(), subscriptions_.end(),
                                   [&](const Subscription& current) { return current.id == s.id; });
    if (!still) continue;
    base::CallLogged(
        "SceneManager", [&] { deliver(s); }, "A scene notification handler");
  }
}

}  // namespace engine
