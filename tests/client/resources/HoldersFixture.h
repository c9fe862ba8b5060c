// The fixture of the resource holders: the resources fixture with a small set of real bundles (a UI
// template, an atlas with three sprites, the UI's star atlas, texts, a material, a texture, skeleton data
// and a movie) and a recorder for the callbacks the holders make.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ResourcesFixture.h"
#include "client/core/Delegates.h"
#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/ResAssetRequest.h"

namespace keel::test {

class HoldersTest : public ResourcesTest {
 protected:
  struct Delivery {
    engine::Ref<engine::Object> asset;
    std::shared_ptr<ResAssetRequest> request;
  };

  void SetUp() override;

  DelegateResAssetRequest Record();
  DelegateObject RecordObject();
  // Steps until `count` callbacks arrived; fails the test after the fixture's frame limit.
  bool Delivered(std::size_t count) {
    return StepUntilFrames([&] { return deliveries.size() >= count; });
  }
  // The live cache entry of a key, or null.
  static std::shared_ptr<ResAsset> Entry(const std::string& key) { return ResAssetPool::GetFromUse(key); }
  std::size_t OpenBundles() const;

  std::vector<Delivery> deliveries;
};

}  // namespace keel::test
