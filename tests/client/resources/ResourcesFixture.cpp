/*
 * Resets the static state of the resource subsystem around a test and brings it up for tests that
 * load bundles. The constructor clears what an earlier test may have left, and InitWithManifest
 * starts the manager before the pools.
 */
#include "ResourcesFixture.h"

#include "client/resources/BundleAsset.h"
#include "client/resources/BundleInfo.h"
#include "client/resources/OwedFiles.h"

namespace keel::test {

ResourcesTest::ResourcesTest() {
  GameConst::IsUseBundle = true;
  BundleMananger::clear();
  BundleAsset::ClearCache();
  BundleInfo::ClearCache();
  ResAssetPool::Dispose();
  ResAssetRequestPool::Dispose();
}

ResourcesTest::~ResourcesTest() {
  ResAssetPool::Dispose();
  ResAssetRequestPool::Dispose();
  OwedFiles::SetSource(nullptr);
  BundleMananger::Instance().Dispose(true);
}

// The manager finishes its start over several frames, hence the stepping. A failed ASSERT leaves
// this function alone: the pools then stay stopped and the calling test runs on.
void ResourcesTest::InitWithManifest(bool isFullBag, const BundleMananger::FileList& files) {
  bundles.Manifest();
  Manager().Init(isFullBag, files);
  ASSERT_TRUE(StepUntilFrames([&] { return Manager().IsInited(); }));
  ASSERT_TRUE(Manager().manifest) << (log().Entries().empty() ? std::string()
                                                              : log().Entries().back().Line());
  ResAssetPool::Init();
  ResAssetRequestPool::Init();
}

std::string TemplateReferring(const std::vector<std::string>& bundles) {
  std::string components;
  for (const std::string& bundle : bundles) {
    // Puts a comma before each component but the first; an empty list gives a root without
    // components.
    components += std::string(components.empty() ? "" : ", ") +
                  R"({"type": "Image", "fields": {"sprite": {"bundle": ")" + bundle + R"(", "asset": "s"}}})";
  }
  return R"({"roots": [{"name": "n", "rect": {}, "components": [)" + components + "]}]}";
}

}  // namespace keel::test
