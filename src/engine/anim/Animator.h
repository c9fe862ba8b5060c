// A state-machine animator as the UI only drives it: it keeps the state last played, the triggers set
// and its speed, so that code and tests can read what was asked. It moves nothing by itself.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class FieldList;

class Animator : public Component {
  KEEL_COMPONENT(Animator, Component)

 public:
  static void DescribeFields(FieldList& fields);

  // Starts the named state from its beginning; the name is kept even when the same state plays again.
  void Play(const std::string& stateName);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  const std::string& CurrentState() const { return currentState_; }
  // How many times Play was called, so a replay of the same state is visible.
  int PlayCount() const { return playCount_; }
  const std::vector<std::string>& Triggers() const { return triggers_; }
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

 private:
  std::string currentState_;
  int playCount_ = 0;
  std::vector<std::string> triggers_;
  float speed_ = 1;
};

}  // namespace engine
