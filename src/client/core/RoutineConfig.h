// The waits a script may yield inside a routine (end of frame, next fixed step, seconds of game time,
// seconds of real time), and how a routine waits for one. The script bridge builds them from script
// values; no other wait reaches a routine from a script.
#pragma once

#include "engine/Routine.h"

namespace script {
class Binder;
}

class RoutineConfig {
 public:
  enum class WaitKind { EndOfFrame, NextFixedStep, GameSeconds, RealSeconds };

  struct Wait {
    Wait() = default;
    explicit Wait(WaitKind waitKind, double waitSeconds = 0) : kind(waitKind), seconds(waitSeconds) {}

    WaitKind kind = WaitKind::EndOfFrame;
    double seconds = 0;  // for GameSeconds and RealSeconds
  };

  // Awaited inside a routine, waits as the instruction says.
  static engine::Routine Await(Wait wait);
};

void RegisterRoutineConfigBindings(script::Binder& binder);
