// The sample game's package, built by keel-tool, read by the client's own readers as the boot and the
// game start read it: the path map, both configuration files, the foreground list, the bundle manager with
// its manifest, the script packs and the build scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "client/ClientRegistration.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/files/ZipHelper.h"
#include "client/lua/ScriptPack.h"
#include "client/lua/ScriptPackFile.h"
#include "client/resources/BundleAsset.h"
#include "client/resources/ResourcesFixture.h"
#include "client/update/VersionListText.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/ui/Image.h"
#include "platform/PosixFile.h"

namespace keel::test {
namespace {

namespace fs = std::filesystem;

class SamplePackageTest : public ResourcesTest {
 protected:
  SamplePackageTest() {
    RegisterClientTypes();  // as the host does, so the scene files find every component by name
    const ProcessRun built = RunProcess(
        scratch.Path(),
        {KEEL_TOOL_PATH, "package", "--content", KEEL_SAMPLE_GAME_DIR, "--out", package.Path().string()});
    EXPECT_EQ(built.exitCode, 0) << built.err;
  }

  // A mapped file's content as the boot reads it: through the path map and the file layer.
  std::string MappedText(const std::string& path) {
    const std::string stored = FileUtils::Mapper(BundleMananger::InPath() + path);
    EXPECT_NE(stored, BundleMananger::InPath() + path) << path << " is not mapped";
    const auto bytes = platform::PosixFile::ReadWhole(stored);
    if (!bytes) return {};
    return FileUtils::DecrpytFileBytes2String(*bytes).value_or("");
  }

  std::optional<base::Bytes> ReadPack(const std::string& pack) {
    auto outcome = std::make_shared<ScriptPackFile::Outcome>();
    HostRunner::Instance()->StartRoutine(ScriptPackFile::IE_Read(pack, outcome));
    EXPECT_TRUE(StepUntilFrames([&] { return outcome->bytes || !outcome->error.empty(); })) << pack;
    EXPECT_EQ(outcome->error, "") << pack;
    return outcome->bytes;
  }
};

TEST_F(SamplePackageTest, TheClientsReadersTakeEveryPartOfThePackage) {
  FileUtils::Init();
  ASSERT_TRUE(StepUntilFrames([] { return FileUtils::Inited(); }));
  EXPECT_EQ(FileUtils::FileMap().size(), 15u);

  ASSERT_TRUE(GameConst::InitJson(
      XXTEA::DecryptWithHeadBob(MappedText("config2.json"), GameConst::ENCRYPT_KEY_SERVER_JSON)));
  EXPECT_TRUE(GameConst::isCompressed);
  EXPECT_EQ(GameConst::GameConfigKey, "sample");
  GameConfigLoader* loader = world().CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
  loader->Init(std::nullopt);
  ASSERT_TRUE(StepUntilFrames([&] { return loader->Inited(); }));
  EXPECT_EQ(loader->GetValue("channel"), "sample");

  const auto list = VersionListText::Parse(MappedText("res/version.res"), "res/version.res");
  ASSERT_TRUE(list) << list.Error();
  EXPECT_EQ(list->Entries().front()->abId, "1");
  BundleMananger::FileList files;
  for (const auto& entry : list->Entries()) {
    if (!entry->isVersionInfo) files[entry->key] = entry;
  }
  EXPECT_EQ(files.size(), 12u);

  // The manifest knows the template's dependency; the template builds with the atlas's sprite.
  Manager().Init(true, files);
  ASSERT_TRUE(StepUntilFrames([&] { return Manager().IsInited(); }));
  ASSERT_TRUE(Manager().manifest);
  EXPECT_EQ(Manager().GetAllDependencies("res/template/ui/hello"),
            (std::vector<std::string>{"res/image/atlas/common", "res/template/ui/hello"}));
  const std::shared_ptr<BundleAsset> hello = Manager().LoadBundleAsync("res/template/ui/hello");
  ASSERT_TRUE(StepUntilFrames([&] { return hello->isLoaded; }));
  ASSERT_TRUE(hello->mainBundle);
  const auto content = hello->mainBundle->LoadAsset<engine::NodeTemplate>("hello");
  ASSERT_TRUE(content);
  const std::vector<engine::Node*> built = content->Content().Build(world(), nullptr);
  ASSERT_EQ(built.size(), 1u);
  ASSERT_NE(built[0]->Find("Icon"), nullptr);
  EXPECT_TRUE(built[0]->Find("Icon")->GetComponent<engine::Image>()->GetSprite());

  // The scene bundle registers "main" with the scene manager while it is open.
  const std::shared_ptr<BundleAsset> scenes = Manager().LoadBundleAsync("res/scenes/main");
  ASSERT_TRUE(StepUntilFrames([&] { return scenes->isLoaded; }));
  ASSERT_TRUE(scenes->mainBundle);
  EXPECT_EQ(scenes->mainBundle->GetAllScenePaths(), (std::vector<std::string>{"main"}));

  // Every module of every pack leaves its chunk layer; the review set's pack is read in review mode.
  std::vector<std::string> packs = {ScriptPackFile::LuaPack(), ScriptPackFile::TablePack(),
                                    ScriptPackFile::SplitTablePack()};
  GameConst::IsAudit = true;
  packs.push_back(ScriptPackFile::LuaPack());
  EXPECT_EQ(packs.back(), "x_res/lua");
  for (const std::string& pack : packs) {
    SCOPED_TRACE(pack);
    const std::optional<base::Bytes> bytes = ReadPack(pack);
    ASSERT_TRUE(bytes);
    const auto read = ScriptPack::Read(*bytes);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_TRUE(read->Enciphered());
    for (const ScriptPack::Record& record : read->records) {
      EXPECT_TRUE(ZipHelper::Decompress(record.bytes)) << record.name;
    }
  }

  for (const char* scene : {"launch", "update", "x_start"}) {
    EXPECT_TRUE(
        engine::SceneFile::Load((package.Path() / "scenes" / (std::string(scene) + ".scene")).string()))
        << scene;
  }
  EXPECT_EQ(ErrorCount(), 0u) << (log().Entries().empty() ? "" : log().Entries().back().Line());
}

}  // namespace
}  // namespace keel::test
