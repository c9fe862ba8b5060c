/*
 * Calls the typed loaders from Lua on top of the bundle fixture. The scripts store what their
 * callbacks receive in globals, and the tests read these back with Show, so both the calls into
 * the client and the members of assets, requests and entries pass through the bindings.
 */
#include <gtest/gtest.h>

#include "ClientLuaTest.h"
#include "ResourcesFixture.h"

namespace keel::test {
namespace {

using ResourcesBindingsTest = ClientLuaTestOf<ResourcesTest>;

TEST_F(ResourcesBindingsTest, ScriptsLoadThroughTheTypedLoadersAndSeeUnloadedAssetsAsGone) {
  bundles.Build("res/text/a", {{"first", "Text", "one", ""}});
  InitWithManifest();
  Run(R"lua(
    got = {}
    req = LoadUtil.LoadTextAsync("res/text/a", "first", "script", function(asset, request)
      got.asset = asset
      got.text = asset.text
      got.tag = request.tagName
      got.count = request.resAsset.refCounter
    end, nil, true)
  )lua");
  // The load is asynchronous, so the global stays nil until a later frame runs the callback.
  ASSERT_TRUE(StepUntilFrames([&] { return Show("got.text") != "nil"; }));
  EXPECT_EQ(Show("{got.text, got.tag, got.count, req.resAsset.key}"),
            R"({[1]="one",[2]="script",[3]=1,[4]="res/text/a/first"})");

  // Gives back the entry's only count, shown as 1 above, and returns the request to its pool. The
  // script still holds the asset, but reading a member of it then gives nil.
  Run("req.resAsset:Unuse(1) req:Dispose()");
  Step(2);
  EXPECT_EQ(Show("got.asset.text"), "nil") << "its bundle went with the entry";
}

TEST_F(ResourcesBindingsTest, ScriptsLoadTheFirstAssetWithoutAName) {
  bundles.Build("res/audio/hit", {{"hit", "AudioClip", "sound", R"("length": 1.5)"}});
  InitWithManifest();
  // The false at the end asks for a synchronous load, so the global is set without a single step.
  Run(R"lua(
    LoadUtil.LoadAudioClipAsync("res/audio/hit", nil, "", function(clip) length = clip.length end, nil, false)
  )lua");
  EXPECT_EQ(Show("length"), "1.5") << "loaded synchronously inside the call";
}

}  // namespace
}  // namespace keel::test
