/*
 * Keeps the overlay's texts and buttons in two lists and draws them on request. The static calls
 * reach the shared instance through GetSD, and the Log overloads turn their value into text and
 * meet in Put.
 */
#include "client/devtools/GameDebugData.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/gui/Gui.h"

namespace {

constexpr const char* kDomain = "GameDebugData";

// A linear search over a vector, which keeps the entries in the order they were added, the order
// ShowGUI draws them in.
template <class Entries>
auto FindKey(Entries& entries, const std::string& key) {
  return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

std::shared_ptr<GameDebugData> GameDebugData::GetSD() {
  if (!sd) sd = std::make_shared<GameDebugData>();
  return sd;
}

void GameDebugData::AddButton(const std::string& key, callback cb) {
  if (!cb) {
    base::Log::Error(kDomain, "AddButton: the button \"{0}\" has no callback; it is not added", key);
    return;
  }
  auto& buttons = GetSD()->onbutton;
  // A known key is left alone without a message; to change a button's callback, call RemoveButton
  // first.
  if (FindKey(buttons, key) != buttons.end()) return;
  buttons.emplace_back(key, std::move(cb));
}

void GameDebugData::Log(const std::string& key, int value) {
  GetSD()->Put(key, base::Format("{0}", value));
}

void GameDebugData::Log(const std::string& key, float value) {
  GetSD()->Put(key, base::Format("{0}", value));
}

void GameDebugData::Log(const std::string& key, const std::string& value) {
  GetSD()->Put(key, value);
}

void GameDebugData::Put(const std::string& key, std::string text) {
  // Replacing the text in place keeps the label's position in the overlay.
  if (auto found = FindKey(logs, key); found != logs.end()) {
    found->second = std::move(text);
  } else {
    logs.emplace_back(key, std::move(text));
  }
}

void GameDebugData::RemoveButton(const std::string& key) {
  if (auto found = FindKey(onbutton, key); found != onbutton.end()) onbutton.erase(found);
}

void GameDebugData::ShowGUI(engine::Gui& gui) {
  for (const auto& [key, text] : logs) gui.Label(key + ":" + text);
  // A copy: a callback may change the buttons while the pass walks them.
  const std::vector<std::pair<std::string, callback>> buttons = onbutton;
  for (const auto& button : buttons) {
    if (!gui.Button(button.first)) continue;
    base::CallLogged(kDomain, button.second, [&] { return "ShowGUI: the button \"" + button.first + "\""; });
  }
}
