/*
 * Checks the path helpers and development-time loading of the client resources. The path tests
 * compare joined strings, either from a table of kinds or from folders written into the fake
 * application facts. The loader tests write real files to a temporary folder, point the data path
 * at it and look resources up by names without an ending. The last test follows the life of the
 * EditorConfig instance from waking to destruction. The bundle root and the loader's path cache
 * are static state that outlives a test, so the tests that touch them put them back or clear them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientStatics.h"
#include "TempDir.h"
#include "client/resources/BundlePathUtil.h"
#include "client/resources/EditorConfig.h"
#include "client/resources/EditorLoader.h"
#include "client/resources/EditorPathUtil.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/assets/Sprite.h"

namespace keel::test {
namespace {

struct KindPathCase {
  const char* kind;
  // A plain function pointer, so static methods fit here and the test can call the helper without
  // an object.
  std::string (*path)(const std::string&);
  const char* expected;
};

// googletest finds this overload through the namespace of the argument and prints the kind in its
// output; without it the case would show as raw bytes.
void PrintTo(const KindPathCase& c, std::ostream* os) {
  *os << c.kind;
}

class BundlePathUtilKindTest : public ClientTest, public ::testing::WithParamInterface<KindPathCase> {};

TEST_P(BundlePathUtilKindTest, JoinsTheFolderTheNameAndTheEnding) {
  EXPECT_EQ(GetParam().path("bag"), GetParam().expected);
}

// The last argument turns each kind into the test's suffix, so kinds must be unique and made of
// characters googletest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BundlePathUtilKindTest,
    ::testing::Values(KindPathCase{"UI", &BundlePathUtil::GetUIPath, "template/ui/bag.engine3d"},
                      KindPathCase{"Atlas", &BundlePathUtil::GetAltasPath, "image/atlas/bag.engine3d"},
                      KindPathCase{"Others", &BundlePathUtil::GetOthersPath, "others/bag.engine3d"},
                      KindPathCase{"Audio", &BundlePathUtil::GetAudioPath, "audio/bag.engine3d"},
                      KindPathCase{"Text", &BundlePathUtil::GetTextPath, "text/bag.engine3d"}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST_F(ClientTest, BundleRootsAndAssetPathsFollowTheDataFolder) {
  // The two folders share no prefix, so the expected values show which one was used:
  // "/work/game/Assets" gives "/work/game/Bundle/", a sibling of the data folder.
  world().App().Facts().packagePath = "/app/package";
  world().App().Facts().dataPath = "/work/game/Assets";
  const std::string saved = BundlePathUtil::bundle_root();
  BundlePathUtil::Init();
  EXPECT_EQ(BundlePathUtil::bundle_root(), "/work/game/Bundle/");
  BundlePathUtil::set_bundle_root(saved);

  EXPECT_EQ(EditorPathUtil::UI(), "/work/game/Assets/res/template/ui/");
  EXPECT_EQ(EditorPathUtil::AssetsAtlas(), "Assets/res/image/atlas/");
  // Backslashes become slashes and everything before "Assets" is cut, which leaves a path relative
  // to the project.
  EXPECT_EQ(EditorPathUtil::GetAssetPath("\\work\\game\\Assets\\res\\a.png"), "Assets/res/a.png");
}

class EditorLoaderTest : public ClientTest {
 protected:
  EditorLoaderTest() {
    world().App().Facts().dataPath = folder.Path().string();
    // The cache is static, so entries of an earlier test would answer for files this folder
    // doesn't have. The folder member is built before this body runs, so its path is already valid
    // above.
    EditorLoader::editorFullPathCache.clear();
  }
  ~EditorLoaderTest() override { EditorLoader::editorFullPathCache.clear(); }

  TempDir folder;
};

TEST_F(EditorLoaderTest, FindsAResourceFileByItsNameSkippingMetaFiles) {
  folder.Write("res/ui/bag.meta", "");
  folder.Write("res/ui/bag.prefab", "");
  folder.Write("res/ui/bagpack.png", "");
  // The result is the ending alone. "bag.meta" is passed over, and "bagpack.png" must not match
  // although its name starts with "bag".
  EXPECT_EQ(EditorLoader::GetEditorPath("res/ui/bag", true), ".prefab");
  EXPECT_EQ(EditorLoader::GetEditorPath("res/ui/none", true), "");
  EXPECT_EQ(ErrorCount(), 0u);

  EXPECT_EQ(EditorLoader::GetFullPath(std::string("res/ui/bag"), true), "res/ui/bag.prefab");
  std::filesystem::remove(folder.Path() / "res/ui/bag.prefab");
  EXPECT_EQ(EditorLoader::GetFullPath(std::string("res/ui/bag"), true), "res/ui/bag.prefab") << "cached";
  EXPECT_EQ(EditorLoader::GetFullPath(std::string("res/ui/none"), true), "");
  // A miss isn't remembered, so a file that is added later can still be found.
  EXPECT_FALSE(EditorLoader::editorFullPathCache.contains("res/ui/none"));
}

TEST_F(EditorLoaderTest, AMissingFolderOrPathIsLoggedWhenAsked) {
  EXPECT_EQ(EditorLoader::GetEditorPath("res/none/bag", false), "");
  EXPECT_EQ(ErrorCount(), 0u);
  EXPECT_EQ(EditorLoader::GetEditorPath("res/none/bag", true), "");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "目录不存在:" + (folder.Path() / "res/none").string()));
  // The flag that silences a missing folder doesn't silence a null path: it is false here and the
  // error is still logged.
  EXPECT_EQ(EditorLoader::GetFullPath(std::nullopt, false), "");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "path == null \n "));
}

TEST_F(EditorLoaderTest, TheDevelopmentLoadsGiveNothing) {
  EXPECT_FALSE(EditorLoader::LoadInEditor<engine::Sprite>("res/ui/bag"));
  EXPECT_EQ(EditorLoader::LoadSceneInEditorAsync("res/scenes/main", engine::SceneLoadMode::Single), nullptr);
}

TEST_F(ClientTest, EditorConfigRegistersStaysAcrossScenesAndTurnsRecordingOff) {
  EXPECT_EQ(EditorConfig::Instance(), nullptr);
  engine::Node& node = world().CreateNode("EditorConfig");
  // The node stays inactive while the component is added and its fields are set, so the component
  // wakes with them in place; until then no instance is registered.
  node.SetActive(false);
  auto* config = node.AddComponent<EditorConfig>();
  config->IsRecordReadFile = true;
  config->IsRecordReadFileOrder = true;
  node.SetActive(true);
  EXPECT_EQ(EditorConfig::Instance(), config);
  EXPECT_TRUE(node.IsKeptAcrossSceneLoads());
  EXPECT_FLOAT_EQ(config->minAsyncLoadTime, 0.01f);
  EXPECT_FLOAT_EQ(config->maxAsyncLoadTime, 0.3f);

  config->Apply();
  EXPECT_FALSE(config->IsRecordReadFile);
  EXPECT_FALSE(config->IsRecordReadFileOrder);
  world().DestroyImmediate(node);
  EXPECT_EQ(EditorConfig::Instance(), nullptr);
}

}  // namespace
}  // namespace keel::test
