/*
 * Makes the video controller known as a component under its string name.
 */
#include "engine/media/VideoController.h"

namespace engine {

KEEL_REGISTER_COMPONENT(VideoController, "engine.VideoController");

}  // namespace engine
