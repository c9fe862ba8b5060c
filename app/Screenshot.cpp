/*
 * Draws the world's UI once into a frame of the size the platform facts give, encodes it as PNG in
 * memory and writes the file last. A size or encoding failure therefore leaves a file already at
 * the path untouched.
 */
#include "Screenshot.h"

#include <fstream>

#include "base/Log.h"
#include "engine/World.h"
#include "engine/render/Frame.h"
#include "engine/render/UiRenderer.h"
#include "platform/image/PngCodec.h"

namespace app {

bool SaveScreenshot(engine::World& world, const std::string& path) {
  const engine::PlatformFacts& facts = world.App().Facts();
  engine::Frame frame(facts.screenWidth, facts.screenHeight);
  // A zero width is the sign that no frame could be made, so the log gives the size asked for.
  if (frame.Width() == 0) {
    base::Log::Error("screenshot", "the screen size {0} x {1} cannot be drawn", facts.screenWidth,
                     facts.screenHeight);
    return false;
  }
  engine::UiRenderer::Render(world, frame);
  const platform::Image image{static_cast<std::uint32_t>(frame.Width()),
                              static_cast<std::uint32_t>(frame.Height()), frame.TopDownRgba()};
  const base::Result<base::Bytes> png = platform::EncodePng(image);
  if (!png) {
    base::Log::Error("screenshot", "cannot encode {0}: {1}", path, png.Error());
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.Value().data()),
            static_cast<std::streamsize>(png.Value().size()));
  // Flushing before the test pushes buffered bytes out, so a failed open, write or flush shows up
  // in this one check.
  if (!out.flush()) {
    base::Log::Error("screenshot", "cannot write {0}", path);
    return false;
  }
  base::Log::Info("screenshot", "frame {0} saved to {1}", world.GetTime().frameCount, path);
  return true;
}

}  // namespace app
