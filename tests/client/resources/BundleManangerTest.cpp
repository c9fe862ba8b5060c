/*
 * Drives the bundle manager frame by frame over small bundles built for each test, and checks when
 * bundles open, who shares them and when they are unloaded. A load returns a counted handle whose
 * depList holds counted records, one for each bundle it needs, and Unuse gives the handle back.
 * Bundles are built before InitWithManifest, because the manifest supplies their dependencies and
 * hashes; then the test loads and steps until isLoaded. A failed load also ends with isLoaded set,
 * so success is read from mainBundle. The download tests add a local HTTP server and a fake
 * updater that says which files are still owed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ResourcesFixture.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/OwedFiles.h"
#include "engine/assets/TextAsset.h"
#include "engine/bundles/AssetBundle.h"
#include "platform/crypto/Md5.h"
#include "servers/http/HttpServer.h"

namespace keel::test {
namespace {

namespace fs = std::filesystem;
using engine::AssetBundle;

// An empty md5 means that no hash is given, and downloadDone marks a file that the updater has
// already fetched.
std::shared_ptr<UpdateFileInfo> FileInfo(std::string key, std::string md5 = {}, bool downloadDone = false) {
  auto info = std::make_shared<UpdateFileInfo>();
  info->key = std::move(key);
  info->md5 = std::move(md5);
  info->downloadDone = downloadDone;
  return info;
}

// Counts every bundle open in the engine, the manifest's own included. That is why several tests
// expect 1 after everything else has gone.
std::size_t OpenBundles() {
  return AssetBundle::GetAllLoadedAssetBundles().size();
}

// A fake background updater: the files it still owes, by key, and the update server's base URL.
class FakeUpdater : public OwedFileSource {
 public:
  // A key matches anywhere inside the path, so "res/owed" is found in a full path that ends in
  // "/res/owed.res". Null means that the file is not owed.
  std::shared_ptr<UpdateFileInfo> GetNeedUpdateFileInfoByPath(const std::string& path) override {
    for (const auto& [key, info] : owed) {
      if (path.find(key) != std::string::npos) return info;
    }
    return nullptr;
  }
  // Keeps the path from its last "res/" on: "/tmp/x/res/owed.res" becomes "res/owed.res" below the
  // base URL. If "/res/" does not occur, npos + 1 wraps to 0 and the whole path is kept.
  std::string GetFileDownloadURL(const std::string& path) override {
    const std::string relative = path.substr(path.rfind("/res/") + 1);
    return baseUrl + "/" + relative;
  }

  std::map<std::string, std::shared_ptr<UpdateFileInfo>> owed;
  std::string baseUrl;
};

using BundleManangerLoadTest = ResourcesTest;

// 24 dependencies and the bundle itself make 25 opens. At ten a frame the count goes 10, 20, 25,
// with the first ten started before the call returns.
TEST_F(BundleManangerLoadTest, OpensDependenciesFirstAtMostTheSpeedPerFrame) {
  std::vector<std::string> deps;
  for (int i = 0; i < 24; ++i) {
    deps.push_back("res/dep/d" + std::to_string(i));
    bundles.Build(deps.back(), {{"s", "Text", "x", ""}});
  }
  bundles.Build("res/ui/main", {{"main", "Template", TemplateReferring(deps), ""}});
  InitWithManifest();
  // The list includes the key itself, hence 25 and not 24.
  ASSERT_EQ(Manager().GetAllDependencies("res/ui/main").size(), 25u);
  // The manifest bundle is already open, so the later counts are taken relative to this one.
  const std::size_t manifestOnly = OpenBundles();

  auto handle = Manager().LoadBundleAsync("res/ui/main");
  EXPECT_EQ(OpenBundles() - manifestOnly, 10u) << "the first batch starts inside the call";
  Step();
  EXPECT_EQ(OpenBundles() - manifestOnly, 20u);
  Step();
  EXPECT_EQ(OpenBundles() - manifestOnly, 25u);
  // All 25 opens are under way by now, but the handle is not loaded until they have been
  // completed.
  EXPECT_FALSE(handle->isLoaded);
  ASSERT_TRUE(StepUntilFrames([&] { return handle->isLoaded; }));
  ASSERT_TRUE(handle->mainBundle);
  EXPECT_EQ(handle->mainBundle->FileName(), "res/ui/main.res") << "the key's own record is last";

  // A speed of 0 would never open anything, so it is raised to 1.
  Manager().SetLoadBundleAsyncSpeed(0);
  EXPECT_EQ(Manager()._asyncSpeed, 1);
}

TEST_F(BundleManangerLoadTest, ABundleUnloadsExactlyWhenItsLastHandleLetsGo) {
  bundles.Build("res/shared", {{"s", "Text", "shared", ""}});
  bundles.Build("res/a", {{"a", "Template", TemplateReferring({"res/shared"}), ""}});
  bundles.Build("res/b", {{"b", "Template", TemplateReferring({"res/shared"}), ""}});
  InitWithManifest();
  auto a = Manager().LoadBundleAsync("res/a");
  auto b = Manager().LoadBundleAsync("RES/B");
  ASSERT_TRUE(StepUntilFrames([&] { return a->isLoaded && b->isLoaded; }));
  auto shared = Manager().bundleInfo_dict.at("res/shared");
  // Both handles list the shared record, so it stands at 2 and each Unuse that ends a handle takes
  // one off.
  EXPECT_EQ(shared->refCounter, 2) << "one count per handle that lists it";
  // This reference notices when its object is destroyed, which shows the moment the bundle is
  // really unloaded.
  auto text = shared->asset_bundle->LoadAsset<engine::TextAsset>("s");

  a->Unuse();
  EXPECT_TRUE(text) << "b still lists the shared bundle";
  EXPECT_FALSE(Manager().bundleInfo_dict.contains("res/a"));
  b->Unuse();
  EXPECT_TRUE(text.WasDestroyed()) << "the last handle unloads the bundle with its objects";
  EXPECT_TRUE(Manager().bundleInfo_dict.empty());
  EXPECT_TRUE(Manager().BundleAsset_dict.empty());

  // One call too many must not take the count below 0, where a later load would start from a wrong
  // value; it is only logged.
  b->Unuse();
  EXPECT_EQ(b->refCounter, 0);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "BundleAsset Unuse failed:res/b"));
}

TEST_F(BundleManangerLoadTest, SpellingsThatDifferInCaseShareOneHandle) {
  bundles.Build("res/ui/bag", {{"bag", "Text", "x", ""}});
  InitWithManifest();
  // Keys are folded to one spelling before the lookup. Otherwise the same file would be opened a
  // second time under another name.
  auto first = Manager().LoadBundleAsync("Res/UI/Bag");
  auto second = Manager().LoadBundleAsync("res/ui/bag");
  EXPECT_EQ(first, second);
  // The handle counts loads, so two calls give 2 even though they share one object.
  EXPECT_EQ(first->refCounter, 2);
  EXPECT_EQ(Manager().GetBundleAssetByPath("RES/ui/BAG"), first);
  ASSERT_TRUE(StepUntilFrames([&] { return first->isLoaded; }));
  EXPECT_FALSE(Manager().IsDependenciesLoading("RES/UI/BAG"));
  // The lookup accepts the key with its ".res" ending as well as in another case.
  EXPECT_EQ(Manager().GetBundleHash("RES/UI/BAG.res").ToString(), platform::Md5::Hex([&] {
              std::ifstream in(PackagePath("res/ui/bag"), std::ios::binary);
              return base::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }()))
      << "the manifest's hash is the file's MD5, looked up in any case";
}

// A dependency list that yields one key twice must count its record once, or the bundle never unloads.
TEST_F(BundleManangerLoadTest, EachRecordIsCountedOncePerHandleOnBothPaths) {
  bundles.Build("res/dep", {{"s", "Text", "x", ""}});
  bundles.Build("res/main", {{"m", "Template", TemplateReferring({"res/dep"}), ""}});
  InitWithManifest();
  // Overwrites the list that the manager keeps for this key. It has to come after the manager is
  // initialised and before the first load reads it.
  Manager().dependencies_dict["res/main"] = {"res/dep", "res/dep", "res/main"};
  auto async = Manager().LoadBundleAsync("res/main");
  // Three entries with two different keys leave two records.
  EXPECT_EQ(async->depList.size(), 2u);
  // The synchronous load arrives while the asynchronous one is running. It must join the same
  // handle and not open the files again.
  auto sync = Manager().LoadBundle("res/main", "");
  EXPECT_EQ(sync, async);
  // Two loads but one handle, so the record is counted once. A count of 2 would leave it at 1
  // after the handle is gone, and the bundle would stay open.
  EXPECT_EQ(Manager().bundleInfo_dict.at("res/dep")->refCounter, 1);
  EXPECT_FALSE(Logged(base::LogLevel::Error, "open already"))
      << "the running asynchronous open is left alone";
  ASSERT_TRUE(StepUntilFrames([&] { return async->isLoaded; }));
  // The handle was loaded twice, so it takes two calls to let it go.
  async->Unuse();
  sync->Unuse();
  EXPECT_TRUE(Manager().bundleInfo_dict.empty());
  EXPECT_EQ(OpenBundles(), 1u) << "only the manifest bundle is left";
}

TEST_F(BundleManangerLoadTest, ASynchronousLoadOfALoadedHandleOnlyCountsIt) {
  bundles.Build("res/one", {{"s", "Text", "x", ""}});
  InitWithManifest();
  auto handle = Manager().LoadBundle("res/one", "");
  ASSERT_TRUE(handle->isLoaded);
  ASSERT_TRUE(handle->mainBundle);
  EXPECT_EQ(handle->load_path, PackagePath("res/one"));
  EXPECT_EQ(Manager().LoadBundle("RES/ONE", ""), handle);
  // The second load raises the handle's count only; the record stays at 1 because just one handle
  // lists it.
  EXPECT_EQ(handle->refCounter, 2);
  EXPECT_EQ(Manager().bundleInfo_dict.at("res/one")->refCounter, 1);

  // A file that does not exist still gives a finished handle, so callers have to test mainBundle
  // and not only isLoaded.
  auto missing = Manager().LoadBundle("res/none", "");
  EXPECT_TRUE(missing->isLoaded);
  EXPECT_FALSE(missing->mainBundle);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "bundle is no exist, path:" + PackagePath("res/none")));
}

// A record released while its open runs is let go when the open ends, and its bundle is unloaded then.
TEST_F(BundleManangerLoadTest, ARecordReleasedDuringItsOpenGoesWhenTheOpenEnds) {
  bundles.Build("res/quick", {{"s", "Text", "x", ""}});
  InitWithManifest();
  auto handle = Manager().LoadBundleAsync("res/quick");
  // The test keeps its own pointer to the record, so it can still look at it after the manager has
  // dropped it.
  auto record = handle->depList.back();
  ASSERT_TRUE(record->isLoading);
  // The generation changes when a record is recycled, so comparing it later shows that this object
  // was given back.
  const auto generation = record->generation;
  handle->Unuse();
  // The record must stay listed while its open is running, because the end of that open still has
  // to find it and unload the bundle.
  EXPECT_TRUE(Manager().bundleInfo_dict.contains("res/quick")) << "still opening";
  Step(3);
  EXPECT_FALSE(Manager().bundleInfo_dict.contains("res/quick"));
  EXPECT_NE(record->generation, generation) << "recycled once the open ended";
  EXPECT_EQ(OpenBundles(), 1u) << "the bundle it opened was unloaded";
  EXPECT_EQ(ErrorCount(), 0u);
}

// The first argument says that this is not a full package. A file that is listed and not yet done
// is then read from the package, while one that is done or not listed comes from the download
// folder.
TEST_F(BundleManangerLoadTest, TheLocationRuleDecidesTheFolderWhenARecordIsMade) {
  InitWithManifest(false, {{"res/resinfo", FileInfo("res/resinfo")},
                           {"res/listed", FileInfo("res/listed")},
                           {"res/done", FileInfo("res/done", {}, true)}});
  EXPECT_TRUE(Manager().IsUseIn("res/listed"));
  EXPECT_FALSE(Manager().IsUseIn("res/done"));
  EXPECT_FALSE(Manager().IsUseIn("res/unlisted")) << "not a full package: the download folder";
  auto unlisted = Manager().LoadBundleAsync("res/unlisted");
  EXPECT_EQ(unlisted->depList.back()->load_path, data.Path().string() + "/res/unlisted.res");
  // The path is fixed when the record is made, so changing the rule afterwards does not move a
  // record that exists.
  Manager().SetUseIn("res/unlisted", true);
  EXPECT_EQ(unlisted->depList.back()->load_path, data.Path().string() + "/res/unlisted.res")
      << "a record keeps its path";
}

TEST_F(BundleManangerLoadTest, AMissingManifestStillInitialisesButSaysWhy) {
  Manager().Init(true, {});
  // Initialisation must finish even without the manifest, or code that waits for IsInited would
  // wait for ever.
  ASSERT_TRUE(StepUntilFrames([&] { return Manager().IsInited(); }));
  EXPECT_FALSE(Manager().manifest);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "the manifest " + PackagePath("res/resinfo")));
  auto handle = Manager().LoadBundleAsync("res/any");
  EXPECT_TRUE(handle->isLoaded) << "no records: it completes at once";
  EXPECT_FALSE(handle->mainBundle);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "错误:manifest 未加载!"));
}

struct RefusedKeyCase {
  const char* name;
  const char* key;
};

void PrintTo(const RefusedKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedBundleKeyTest : public BundleManangerLoadTest,
                             public ::testing::WithParamInterface<RefusedKeyCase> {};

// No frame is stepped here: a refused key gives a finished, empty handle inside the call, on the
// asynchronous path as well as on the synchronous one.
TEST_P(RefusedBundleKeyTest, IsAFailedLoadThatReadsNoFile) {
  InitWithManifest();
  auto handle = Manager().LoadBundleAsync(GetParam().key);
  EXPECT_TRUE(handle->isLoaded);
  EXPECT_FALSE(handle->mainBundle);
  EXPECT_TRUE(handle->depList.empty());
  auto sync = Manager().LoadBundle(GetParam().key, "");
  EXPECT_FALSE(sync->mainBundle);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "is refused"));
  // This message is logged when a file is not found, so its absence shows that the key was turned
  // down before any path was opened.
  EXPECT_FALSE(Logged(base::LogLevel::Error, "bundle is no exist"));
}

INSTANTIATE_TEST_SUITE_P(Keys, RefusedBundleKeyTest,
                         ::testing::Values(RefusedKeyCase{"parent", "res/../../etc/passwd"},
                                           RefusedKeyCase{"absolute", "/etc/passwd"},
                                           RefusedKeyCase{"backslash", "res\\..\\x"},
                                           RefusedKeyCase{"colon", "c:/x"}),
                         [](const auto& info) { return info.param.name; });

// The direct download path, against the test server on 127.0.0.1.
class BundleDownloadTest : public BundleManangerLoadTest {
 protected:
  void SetUp() override {
    auto started = servers::HttpServer::Start({.root = served.Path()});
    ASSERT_TRUE(started) << started.Error();
    server = std::move(started).Value();
    // The base URL is known only once the server has started, so the updater receives it here and
    // not where it is created.
    updater->baseUrl = server->BaseUrl();
    OwedFiles::SetSource(updater);
  }
  void TearDown() override { server->Stop(); }

  // Builds the bundle into the package folder, copies it to the server and owes it.
  std::string ServeAndOwe(const std::string& key, std::string md5 = {}) {
    const fs::path built = bundles.Build(key, {{"s", "Text", "from " + key, ""}});
    // copy_file does not create folders, so the one above the file, such as "res", is made first.
    fs::create_directories((served.Path() / key).parent_path());
    fs::copy_file(built, served.Path() / (key + ".res"));
    std::ifstream in(built, std::ios::binary);
    const base::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    updater->owed[key] = FileInfo(key, md5.empty() ? platform::Md5::Hex(bytes) : md5);
    return platform::Md5::Hex(bytes);
  }

  // Bounded pumping against the real server.
  bool PumpUntil(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!holds()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
    }
    return true;
  }

  TempDir served;
  std::unique_ptr<servers::HttpServer> server;
  std::shared_ptr<FakeUpdater> updater = std::make_shared<FakeUpdater>();
};

// Building the bundle also left a good copy in the package folder, so an open from there would
// succeed too. The one request seen by the server proves that the owed file was fetched instead.
TEST_F(BundleDownloadTest, AnOwedFileIsDownloadedEvenWhenThePackageHoldsACopy) {
  ServeAndOwe("res/owed");
  InitWithManifest();
  EXPECT_TRUE(Manager().IsDependenciesLoading("res/owed")) << "the updater still owes it";
  auto handle = Manager().LoadBundleAsync("res/owed");
  ASSERT_TRUE(PumpUntil([&] { return handle->isLoaded; }));
  ASSERT_TRUE(handle->mainBundle);
  const auto records = server->Requests().Records();
  // Counts requests for this path only, so other traffic to the server does not disturb the check.
  // Exactly one also rules out a second download.
  EXPECT_EQ(
      std::count_if(records.begin(), records.end(), [](const auto& r) { return r.path == "/res/owed.res"; }),
      1);
}

TEST_F(BundleDownloadTest, ALocalOpenFailureFallsBackToTheServer) {
  ServeAndOwe("res/lost");
  InitWithManifest();
  // With nothing owed, the manager tries the local file first. That file is removed only after the
  // manifest has been loaded, so its hash is still known for the downloaded bytes.
  updater->owed.clear();
  fs::remove(PackagePath("res/lost"));
  auto handle = Manager().LoadBundleAsync("res/lost");
  ASSERT_TRUE(PumpUntil([&] { return handle->isLoaded; }));
  EXPECT_TRUE(handle->mainBundle) << "checked against the manifest's hash";
}

TEST_F(BundleDownloadTest, BytesWhoseMd5DiffersAreRejected) {
  // The server holds a sound file, but the owed entry carries an MD5 that is not the file's.
  ServeAndOwe("res/bad", std::string(32, '0'));
  InitWithManifest();
  auto handle = Manager().LoadBundleAsync("res/bad");
  ASSERT_TRUE(PumpUntil([&] { return handle->isLoaded; }));
  EXPECT_FALSE(handle->mainBundle);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "直接从远端服务器下载文件:" + server->BaseUrl() + "/res/bad.res"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "rejected"));
  // Only the manifest is open, so the rejected bytes were not left behind as an open bundle.
  EXPECT_EQ(OpenBundles(), 1u);
}

TEST_F(BundleDownloadTest, ADownloadThatTimesOutFinishesWithoutABundle) {
  ServeAndOwe("res/slow");
  // The server accepts the request but holds back even the headers, so only the manager's own
  // timeout can end the download.
  server->AddFault("/res/slow.res", servers::HttpFault::StallBeforeHeaders());
  InitWithManifest();
  // Set before the load and far below the ten seconds of PumpUntil, so the load ends by its
  // timeout and not by the test's.
  Manager().SetDownloadBundleTimeout(1);
  auto handle = Manager().LoadBundleAsync("res/slow");
  ASSERT_TRUE(PumpUntil([&] { return handle->isLoaded; }));
  EXPECT_FALSE(handle->mainBundle);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "直接从远端服务器下载文件:"));
  // Lets the held request go before TearDown stops the server.
  server->ReleaseStalled();
}

TEST_F(BundleDownloadTest, OnlyHttpUrlsAreFetched) {
  ServeAndOwe("res/ftp");
  updater->baseUrl = "file:///etc";
  InitWithManifest();
  auto handle = Manager().LoadBundleAsync("res/ftp");
  ASSERT_TRUE(PumpUntil([&] { return handle->isLoaded; }));
  EXPECT_FALSE(handle->mainBundle);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "only http and https URLs are fetched"));
}

}  // namespace
}  // namespace keel::test
