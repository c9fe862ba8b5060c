// A store of named values and buttons for a debug overlay: the scripts (or any code) put a value's text
// under a key and a button under its caption, and ShowGUI draws them in the debug GUI pass, in the order
// the keys first came. One instance, made on first use. No hot-fix slots.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Gui;
}
namespace script {
class Binder;
}

class GameDebugData {
 public:
  using callback = std::function<void()>;

  static std::shared_ptr<GameDebugData> GetSD();
  // The first callback under a key stays; an empty one is refused (logged).
  static void AddButton(const std::string& key, callback cb);
  // The value's text under the key, replacing what was there.
  static void Log(const std::string& key, int value);
  static void Log(const std::string& key, float value);
  static void Log(const std::string& key, const std::string& value);

  void RemoveButton(const std::string& key);
  // "key:value" labels, then one button per key; a pressed button's callback runs, and one that throws is
  // logged. Callbacks may add and remove buttons: the pass draws the buttons there were when it began.
  void ShowGUI(engine::Gui& gui);

  inline static std::shared_ptr<GameDebugData> sd;
  std::vector<std::pair<std::string, std::string>> logs;
  std::vector<std::pair<std::string, callback>> onbutton;

 private:
  void Put(const std::string& key, std::string text);
};

void RegisterGameDebugDataBindings(script::Binder& binder);
