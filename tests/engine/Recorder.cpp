/*
 * Registers Recorder with the engine under the name keel.test.Recorder.
 */
#include "Recorder.h"

namespace keel::test {
KEEL_REGISTER_COMPONENT(Recorder, "keel.test.Recorder");
}
