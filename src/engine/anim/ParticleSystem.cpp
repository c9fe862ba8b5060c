/*
 * Play raises the count on every call, even while already playing, and waking goes through the
 * same method when playOnAwake_ is set.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(ParticleSystem, "engine.ParticleSystem");

void ParticleSystem::DescribeFields(FieldList& fields) {
  fields.Add("simulationSpeed", &ParticleSystem::simulationSpeed_)
      .Add("playOnAwake", &ParticleSystem::playOnAwake_);
}

void ParticleSystem::Play() {
  playing_ = true;
  ++playCount_;
}

void ParticleSystem::OnWake() {
  if (playOnAwake_) Play();
}

}  // namespace engine
