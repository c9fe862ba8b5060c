/*
 * Reads a background image into memory and later turns the held bytes into a texture for each raw
 * image that asks. DownloadDefaultBgImage fills _imageBytes, and InstantiateRawBgTo decodes them
 * afresh on each call, so one read serves several images. The list made_ ties a raw image to the
 * texture made for it, which lets a repeated call replace its own earlier texture.
 */
#include "client/boot/RawBgLoader.h"

#include <algorithm>
#include <filesystem>

#include "base/Log.h"
#include "client/files/FileUtils.h"
#include "client/resources/BundleMananger.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/assets/AssetStore.h"
#include "platform/image/Image.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"

KEEL_REGISTER_COMPONENT(RawBgLoader, "RawBgLoader")

namespace {

constexpr const char* kDomain = "RawBgLoader";

// The decoder gives rows top first; textures keep the bottom row first.
base::Bytes BottomRowFirst(const platform::Image& image) {
  // Four bytes a pixel. For a 2 by 3 image a row is 8 bytes, so the top row, y = 0, goes to offset
  // (3 - 1 - 0) * 8 = 16, the last row.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  base::Bytes flipped(image.pixels.size());
  for (std::uint32_t y = 0; y < image.height; ++y) {
    std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  }
  return flipped;
}

}  // namespace

void RawBgLoader::DescribeFields(engine::FieldList& fields) {
  fields.Add("InputDontDestroy", &RawBgLoader::InputDontDestroy);
}

RawBgLoader* RawBgLoader::Instance() {
  return _instance.Get();
}

void RawBgLoader::OnWake() {
  _instance = this;
  if (InputDontDestroy) GetNode().KeepAcrossSceneLoads();
}

void RawBgLoader::OnDestroy() {
  if (_instance.Get() == this) _instance = nullptr;
}

engine::Routine RawBgLoader::DownloadDefaultBgImage(std::string bgName,
                                                    std::function<void()> finishCallback) {
  isPreloadDone = false;
  std::string path = BundleMananger::OutPath() + bgName;
  std::error_code error;
  // The error_code overload reports a failed check as false instead of throwing, which leads to
  // the packaged copy.
  if (!std::filesystem::exists(path, error)) path = FileUtils::Mapper(BundleMananger::InPath() + bgName);
  const std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(platform::FileUri(path));
  co_await request->Send();
  if (request->Succeeded()) {
    _imageBytes = FileUtils::DecrpytFileBytes(request->Body());
  } else {
    base::Log::Error(kDomain, "the background {0} was not read: {1}", path, request->Error());
  }
  request->Dispose();
  // Set after a failed read too: it marks the attempt as over, not the bytes as present.
  isPreloadDone = true;
  if (finishCallback) finishCallback();
}

void RawBgLoader::PreloadBg(const std::string& bgName, std::function<void()> finishCallback) {
  StartRoutine(DownloadDefaultBgImage(bgName, std::move(finishCallback)));
}

void RawBgLoader::InstantiateRawBgTo(engine::RawImage* rawImage) {
  if (!_imageBytes || rawImage == nullptr) return;
  std::erase_if(made_, [](const auto& entry) { return !entry.first; });
  const auto earlier = std::find_if(made_.begin(), made_.end(),
                                    [&](const auto& entry) { return entry.first.Get() == rawImage; });
  if (earlier != made_.end()) {
    if (engine::Texture* old = earlier->second.Get()) {
      // The image lets go of the old texture before it is destroyed; a texture set by other code
      // since then stays.
      if (rawImage->GetTexture().Get() == old) rawImage->SetTexture(nullptr);
      engine::DestroyAsset(*old);
    }
    made_.erase(earlier);
  }
  const base::Result<platform::Image> image = platform::DecodeImage(*_imageBytes);
  if (!image) {
    base::Log::Error(kDomain, "InstantiateRawBgTo: the background image does not decode: {0}", image.Error());
    return;
  }
  engine::Ref<engine::Texture> texture = engine::Texture::Create(1, 1, false);
  if (!texture) return;
  const base::Bytes rows = BottomRowFirst(*image);
  if (!texture->LoadRGBA(static_cast<int>(image->width), static_cast<int>(image->height), rows)) {
    // Not yet in made_ or on the image, so it has to be destroyed here.
    engine::DestroyAsset(*texture);
    return;
  }
  texture->Apply();
  rawImage->SetTexture(texture);
  rawImage->SetNativeSize();
  made_.emplace_back(engine::Ref<engine::RawImage>(rawImage), texture);
}
