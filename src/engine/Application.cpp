/*
 * Passes the host's events on to components and subscribers, and keeps a list of opened URLs for
 * the host to read back. Pause, focus and quit go through the world, which gets a closure making
 * the call and the callback's name. Low memory goes to a separate list of subscribed handlers, run
 * in the order they subscribed. A back-key press only sets a flag, which the next BeginFrame turns
 * into a frame number that BackKeyDown compares.
 */
#include "engine/Application.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/World.h"

namespace engine {

const char* SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown:
      return "Unknown";
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Italian:
      return "Italian";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Russian:
      return "Russian";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Thai:
      return "Thai";
    case SystemLanguage::Vietnamese:
      return "Vietnamese";
  }
  // Reached only by a number cast to the enum that matches no enumerator, so the caller still gets
  // a printable name.
  return "Unknown";
}

void Application::BeginFrame(std::int64_t frame) {
  currentFrame_ = frame;
  // A press during frame 7 stays pending until BeginFrame(8) stores 8, so BackKeyDown is true
  // throughout frame 8 and false from BeginFrame(9) on. Several presses before one BeginFrame
  // count as one.
  if (backKeyPending_) {
    backKeyPending_ = false;
    backKeyFrame_ = frame;
  }
}

void Application::RaisePause(bool paused) {
  world_.DeliverApplicationEvent([paused](Component& c) { c.OnApplicationPause(paused); },
                                 "OnApplicationPause");
}

void Application::RaiseFocus(bool focused) {
  world_.DeliverApplicationEvent([focused](Component& c) { c.OnApplicationFocus(focused); },
                                 "OnApplicationFocus");
}

void Application::RaiseQuit() {
  world_.DeliverApplicationEvent([](Component& c) { c.OnApplicationQuit(); }, "OnApplicationQuit");
}

void Application::RaiseLowMemory() {
  // Handlers may subscribe or unsubscribe: run a snapshot, skipping any unsubscribed meanwhile.
  const auto handlers = lowMemoryHandlers_;
  // A handler subscribed during this loop is not in the snapshot and first runs at the next event.
  for (const auto& [token, handler] : handlers) {
    const bool still = std::any_of(lowMemoryHandlers_.begin(), lowMemoryHandlers_.end(),
                                   [token = token](const auto& entry) { return entry.first == token; });
    if (still) base::CallLogged("Application", handler, "Low-memory handler");
  }
}

int Application::SubscribeLowMemory(LowMemoryHandler handler) {
  // Tokens count up from 1 and are not handed out again after an unsubscribe, so an old token
  // cannot remove a newer handler.
  const int token = nextToken_++;
  lowMemoryHandlers_.emplace_back(token, std::move(handler));
  return token;
}

void Application::UnsubscribeLowMemory(int token) {
  std::erase_if(lowMemoryHandlers_, [token](const auto& entry) { return entry.first == token; });
}

void Application::OpenURL(std::string url) {
  // Logged before the move below, which leaves the string's content unspecified.
  base::Log::Info("Application", "OpenURL: {0}", url);
  openedUrls_.push_back(std::move(url));
}

}  // namespace engine
