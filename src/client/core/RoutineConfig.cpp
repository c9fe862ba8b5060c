/*
 * Turns a wait value into the matching engine wait: one case suspends the routine once, and the
 * routine then ends.
 */
#include "client/core/RoutineConfig.h"

engine::Routine RoutineConfig::Await(Wait wait) {
  switch (wait.kind) {
    case WaitKind::EndOfFrame:
      co_await engine::EndOfFrame();
      break;
    case WaitKind::NextFixedStep:
      co_await engine::NextFixedStep();
      break;
    case WaitKind::GameSeconds:
      co_await engine::WaitSeconds(wait.seconds);
      break;
    case WaitKind::RealSeconds:
      co_await engine::WaitRealSeconds(wait.seconds);
      break;
  }
}
