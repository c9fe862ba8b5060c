// Application events (pause, focus, quit, low memory, back key) and the platform facts the client reads.
// The host sets the facts and raises the events; tests do the same.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class World;

enum class SystemLanguage : int {
  Unknown = 0,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  English,
  French,
  German,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Thai,
  Vietnamese,
};
const char* SystemLanguageName(SystemLanguage language);

enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct PlatformFacts {
  std::string persistentDataPath;  // writable data folder
  std::string packagePath;         // read-only folder shipped with the application
  std::string dataPath;            // the application's own data folder
  std::string identifier = "com.keel.game";
  std::string version = "1.0.0";  // the application's version string, as the store shows it
  SystemLanguage systemLanguage = SystemLanguage::English;
  bool runInBackground = false;
  int sleepTimeout = -2;  // -1: never sleep, -2: system setting
  bool multiTouchEnabled = true;
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  int screenWidth = 1280;
  int screenHeight = 720;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  // The part of the screen free of notches and rounded corners, in pixels, (0, 0) at the bottom-left.
  std::optional<Rect> safeArea;
  std::string deviceName = "keel-headless";
  std::string deviceModel = "headless";
  std::string deviceUniqueIdentifier;  // the host sets a stable id per installation

  // The safe area, or the whole screen when the device has none.
  Rect SafeArea() const {
    return safeArea.value_or(Rect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  }
};

class Application {
 public:
  explicit Application(World& world) : world_(world) {}

  PlatformFacts& Facts() { return facts_; }
  const PlatformFacts& Facts() const { return facts_; }

  // Events, delivered to every active and enabled component of every scene.
  void RaisePause(bool paused);
  void RaiseFocus(bool focused);
  void RaiseQuit();
  void RaiseLowMemory();
  // The back key went down; readable through BackKeyDown() during the next frame only.
  void PressBackKey() { backKeyPending_ = true; }
  bool BackKeyDown() const { return backKeyFrame_ >= 0 && backKeyFrame_ == currentFrame_; }

  using LowMemoryHandler = std::function<void()>;
  int SubscribeLowMemory(LowMemoryHandler handler);
  void UnsubscribeLowMemory(int token);

  // Requests recorded for the host.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Recorded (and logged) for the host, which opens it in the platform's browser where there is one.
  void OpenURL(std::string url);
  const std::vector<std::string>& OpenedURLs() const { return openedUrls_; }

 private:
  friend class World;
  void BeginFrame(std::int64_t frame);

  World& world_;
  PlatformFacts facts_;
  bool backKeyPending_ = false;
  std::int64_t backKeyFrame_ = -1;
  std::int64_t currentFrame_ = 0;
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  std::vector<std::pair<int, LowMemoryHandler>> lowMemoryHandlers_;
  int nextToken_ = 1;
};

}  // namespace engine
