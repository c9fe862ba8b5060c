// A component that writes every callback it receives into a shared journal, for order tests.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace keel::test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  KEEL_COMPONENT(Recorder, engine::Component)

 public:
  // Picked up by the constructor, so that the wake that runs inside AddComponent is recorded.
  static inline std::shared_ptr<Journal> nextJournal;
  static inline std::string nextTag;

  Recorder() : journal(nextJournal), tag(nextTag) {}

  std::shared_ptr<Journal> journal;
  std::string tag;
  // Optional actions run inside a callback, to test changes made from callbacks.
  std::function<void(Recorder&)> onWake, onStart, onUpdate, onDisable, onDestroy;
  bool throwOnStart = false;

  void Note(const std::string& what) {
    if (journal) journal->push_back(tag + ":" + what);
  }

 protected:
  void OnWake() override {
    Note("wake");
    if (onWake) onWake(*this);
  }
  void OnEnable() override { Note("enable"); }
  void OnStart() override {
    Note("start");
    if (throwOnStart) throw std::runtime_error("start failed on purpose");
    if (onStart) onStart(*this);
  }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override {
    Note("disable");
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    Note("destroy");
    if (onDestroy) onDestroy(*this);
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }
};

// Adds a recorder to the node, tagged, writing into the journal.
inline Recorder* AddRecorder(engine::Node& node, const std::shared_ptr<Journal>& journal,
                             const std::string& tag) {
  Recorder::nextJournal = journal;
  Recorder::nextTag = tag;
  auto* r = node.AddComponent<Recorder>();
  Recorder::nextJournal.reset();
  Recorder::nextTag.clear();
  return r;
}

}  // namespace keel::test
