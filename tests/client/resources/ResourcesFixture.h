// The resource subsystem's fixture: fresh package and data folders, real bundles built by keel-tool into
// the package folder, the bundle manager, the asset cache and the request pool reset and started.
#pragma once

#include <string>
#include <vector>

#include "BundleBuilder.h"
#include "ClientFiles.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/ResAssetRequestPool.h"

namespace keel::test {

class ResourcesTest : public ClientFilesTest {
 protected:
  ResourcesTest();
  ~ResourcesTest() override;

  BundleMananger& Manager() { return BundleMananger::Instance(); }
  // Builds the manifest of the bundles built so far, initialises the manager and starts the pools.
  void InitWithManifest(bool isFullBag = true, const BundleMananger::FileList& files = {});
  std::string PackagePath(const std::string& key) const { return (package.Path() / (key + ".res")).string(); }

  TempDir scratch;
  BundleBuilder bundles{scratch.Path(), package.Path()};
};

// A template whose root carries one image per bundle, each naming the sprite "s" of that bundle: so a
// bundle built with it depends on every bundle listed.
std::string TemplateReferring(const std::vector<std::string>& bundles);

}  // namespace keel::test
