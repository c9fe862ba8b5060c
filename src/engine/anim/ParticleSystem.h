// A particle emitter as the UI switches it: playing or stopped, its simulation speed and whether it
// plays on wake. It records what was asked and emits nothing.
#pragma once

#include "engine/Component.h"

namespace engine {

class FieldList;

class ParticleSystem : public Component {
  KEEL_COMPONENT(ParticleSystem, Component)

 public:
  static void DescribeFields(FieldList& fields);

  void Play();
  void Stop() { playing_ = false; }
  // Removes what was emitted; playing or not stays as it was.
  void Clear() { ++clearCount_; }

  bool IsPlaying() const { return playing_; }
  int PlayCount() const { return playCount_; }
  int ClearCount() const { return clearCount_; }
  float SimulationSpeed() const { return simulationSpeed_; }
  void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }
  bool PlayOnAwake() const { return playOnAwake_; }

 protected:
  void OnWake() override;

 private:
  bool playing_ = false;
  int playCount_ = 0;
  int clearCount_ = 0;
  float simulationSpeed_ = 1;
  bool playOnAwake_ = true;
};

}  // namespace engine
