// Loads the default background "res/Bg.res" (file layer, then a PNG or JPEG image) once at boot and puts it
// into raw images later: the update screen shows it behind its panel. The data folder's copy wins over the
// packaged one. Kept across scene loads by default; no hot-fix slots (it runs before the Lua state).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Bytes.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/Texture.h"
#include "engine/ui/RawImage.h"

namespace engine {
class FieldList;
}

class RawBgLoader : public engine::Component {
  KEEL_COMPONENT(RawBgLoader, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  static RawBgLoader* Instance();
  bool IsPreloadDone() const { return isPreloadDone; }
  const std::optional<base::Bytes>& ImageBytes() const { return _imageBytes; }

  // Reads the image's file and keeps its bytes without the file layer; a file that cannot be read keeps
  // the bytes held before (logged). `finishCallback` runs either way.
  engine::Routine DownloadDefaultBgImage(std::string bgName, std::function<void()> finishCallback);
  void PreloadBg(const std::string& bgName, std::function<void()> finishCallback);
  // Decodes the held bytes into a new texture, shown by the raw image at the texture's native size. The
  // texture made earlier for the same raw image is destroyed first. Without bytes or target, nothing.
  void InstantiateRawBgTo(engine::RawImage* rawImage);

  bool InputDontDestroy = true;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  std::optional<base::Bytes> _imageBytes;
  bool isPreloadDone = false;
  // The textures this loader made, by the raw image that shows each.
  std::vector<std::pair<engine::Ref<engine::RawImage>, engine::Ref<engine::Texture>>> made_;

  inline static engine::Ref<RawBgLoader> _instance;
};
