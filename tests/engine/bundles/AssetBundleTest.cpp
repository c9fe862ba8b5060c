/*
 * Builds bundle files on disk, opens them from a path or from memory, and checks the assets,
 * handles and log entries that result. The fixture can write two linked bundles, a panel template
 * whose image names a sprite in the atlas, so a test decides whether the atlas is open when the
 * template is instantiated. Other tests follow assets through unloading a bundle or sweeping
 * unused ones. The last part damages the bytes of a valid atlas and expects a null bundle and a
 * logged reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "BundleBuilder.h"
#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/assets/UnusedAssets.h"
#include "engine/assets/VideoClip.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/ui/Image.h"

namespace keel::test {
namespace {

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::AssetKind;
using engine::Ref;

// Binary mode keeps line ends and other bytes unchanged. A file that cannot be opened yields an
// empty result, not an error.
base::Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return base::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An image whose sprite is a reference into the atlas bundle.
constexpr const char* kPanelTemplate = R"({"roots": [{"name": "panel", "rect": {},
  "components": [{"type": "Image", "fields": {"sprite": {"bundle": "res/atlas/common", "asset": "icon"}}}]}]})";

// Bundles land below root at their key plus .res, which is how tests reopen the atlas after
// building it.
class AssetBundleTest : public EngineTest {
 protected:
  // The damage cases depend on this order: sheet comes first, and its five-letter name fixes the
  // offset of the first kind tag. The icon covers the left 8x8 half of the 16x8 sheet.
  fs::path BuildAtlas() {
    return bundles.Build("res/atlas/common",
                         {
                             {"sheet", "Texture", SolidPng(16, 8), ""},
                             {"icon", "Sprite", "", R"("texture": "sheet", "rect": [0, 0, 8, 8])"},
                             {"readme", "Text", "hello", ""},
                         });
  }
  fs::path BuildPanel() { return bundles.Build("res/ui/panel", {{"panel", "Template", kPanelTemplate, ""}}); }

  TempDir scratch;
  TempDir root;
  BundleBuilder bundles{scratch.Path(), root.Path()};
};

TEST_F(AssetBundleTest, LoadsEveryKindInTableOrder) {
  // The material finds its shader in this same bundle, referring to it as res/mixed although the
  // key is passed as RES/Mixed.
  const auto path = bundles.Build(
      "RES/Mixed", {
                       {"sheet", "Texture", SolidPng(4, 2, 0x11223344), ""},
                       {"dot", "Sprite", "", R"("texture": "sheet", "rect": [1, 0, 2, 2], "pivot": [0, 1])"},
                       {"notes", "Text", "line", ""},
                       {"hit", "AudioClip", "ogg-bytes", R"("length": 1.25)"},
                       {"flat", "Shader", "void main() {}", ""},
                       {"look", "Material",
                        R"({"shader": {"bundle": "res/mixed", "asset": "flat"}, "color": [1, 0, 0, 1]})", ""},
                       {"NewShaderVariants", "ShaderVariantCollection", "a\r\nb\n", ""},
                       {"hero", "SkeletonData", "{\"bones\": []}", ""},
                       {"intro", "VideoClip", std::string("\0movie", 6), ""},
                   });
  Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(path.string());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->FileName(), "res/mixed.res") << "keys are written lower case";
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"sheet", "dot", "notes", "hit", "flat", "look", "NewShaderVariants",
                                      "hero", "intro"}));

  auto texture = bundle->LoadAsset<engine::Texture>("sheet");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->GetPixel(0, 0), (engine::Color32{0x11, 0x22, 0x33, 0x44}));
  auto sprite = bundle->LoadAsset<engine::Sprite>("dot");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->GetTexture(), texture) << "a sprite is a sub-asset of its atlas texture";
  EXPECT_EQ(sprite->Pivot(), (engine::Vector2{0, 1}));
  EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("notes")->Text(), "line");
  EXPECT_FLOAT_EQ(bundle->LoadAsset<engine::AudioClip>("hit")->Length(), 1.25f);
  auto material = bundle->LoadAsset<engine::Material>("look");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->GetShader()->Source(), "void main() {}");
  auto variants = bundle->LoadAsset<engine::ShaderVariantCollection>("NewShaderVariants");
  // The payload has two lines: the carriage return is dropped, and the final newline adds no empty
  // third entry.
  EXPECT_EQ(variants->Variants(), (std::vector<std::string>{"a", "b"}));
  variants->WarmUp();
  EXPECT_TRUE(variants->IsWarmedUp());
  // The explicit length 6 keeps the leading zero byte; made from a plain C string, the expected
  // value would be empty.
  EXPECT_EQ(base::ToString(bundle->LoadAsset<engine::VideoClip>("intro")->Bytes()),
            std::string("\0movie", 6));
  EXPECT_EQ(bundle->LoadAsset<engine::Texture>("sheet"), texture) << "an entry loads once while it lives";
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(AssetBundleTest, LookupIsFilteredByKind) {
  Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(BuildAtlas().string());
  // The entry exists, but as a Sprite; asking for another kind gives null and logs an error.
  EXPECT_FALSE(bundle->LoadAsset<engine::Texture>("icon"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "res/atlas/common.res holds no Texture named 'icon'"));
}

TEST_F(AssetBundleTest, AFileIsOpenOnceAtATime) {
  const auto path = BuildAtlas();
  Ref<AssetBundle> first = AssetBundle::LoadFromFile(path.string());
  ASSERT_TRUE(first);
  // The clash is found by the file name stored in the bytes; the argument "download" only labels
  // the source in the message.
  EXPECT_FALSE(AssetBundle::LoadFromMemory(ReadBytes(path), "download"));
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "cannot open download: the bundle res/atlas/common.res is open already"));
  first->Unload(false);
  EXPECT_FALSE(first) << "an unloaded bundle's handles read as null";
  EXPECT_TRUE(AssetBundle::LoadFromMemory(ReadBytes(path), "download"));
}

TEST_F(AssetBundleTest, AsynchronousOpenCompletesInALaterFrame) {
  // The operation stays pending, with a null bundle, until a frame has run; the asset load below
  // follows the same rule.
  auto operation = AssetBundle::LoadFromFileAsync(BuildAtlas().string());
  EXPECT_FALSE(operation->IsDone());
  EXPECT_FALSE(operation->Bundle());
  Step();
  ASSERT_TRUE(operation->IsDone());
  ASSERT_TRUE(operation->Bundle());
  auto load = operation->Bundle()->LoadAssetAsync("readme", AssetKind::Text);
  EXPECT_FALSE(load->IsDone());
  Step();
  EXPECT_EQ(load->GetAsset().As<engine::TextAsset>()->Text(), "hello");

  // A failed open also completes, so IsDone() alone does not mean success: Bundle() has to be
  // checked too.
  auto missing = AssetBundle::LoadFromFileAsync((root.Path() / "none.res").string());
  Step();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Bundle());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "none.res"));
}

TEST_F(AssetBundleTest, UnloadingWithObjectsNullsEveryHandleToThem) {
  // The atlas has to be open before Instantiate, because that is when the image's sprite reference
  // is looked up.
  Ref<AssetBundle> atlas = AssetBundle::LoadFromFile(BuildAtlas().string());
  Ref<AssetBundle> panel = AssetBundle::LoadFromFile(BuildPanel().string());
  engine::Node* copy = engine::Instantiate(panel->LoadAsset<engine::NodeTemplate>("panel")->Content());
  ASSERT_NE(copy, nullptr);
  auto* image = copy->GetComponent<engine::Image>();
  ASSERT_TRUE(image->GetSprite()) << "the reference resolved against the open atlas";
  auto text = atlas->LoadAsset<engine::TextAsset>("readme");

  // Handles report the loss at once, before a frame runs; the asset count is taken after one.
  atlas->Unload(true);
  EXPECT_TRUE(image->GetSprite().WasDestroyed()) << "a widget field sees the unloaded sprite as gone";
  EXPECT_TRUE(text.WasDestroyed());
  Step();
  EXPECT_EQ(world().Assets().Count(), 1u) << "only the panel's template is left";

  Ref<AssetBundle> again = AssetBundle::LoadFromFile((root.Path() / "res/atlas/common.res").string());
  auto kept = again->LoadAsset<engine::TextAsset>("readme");
  again->Unload(false);
  EXPECT_TRUE(kept) << "unloading without objects leaves them alive";
}

TEST_F(AssetBundleTest, UnloadingUnusedAssetsKeepsWhatAHandleStillHolds) {
  Ref<AssetBundle> atlas = AssetBundle::LoadFromFile(BuildAtlas().string());
  Ref<AssetBundle> panel = AssetBundle::LoadFromFile(BuildPanel().string());
  engine::Node* copy = engine::Instantiate(panel->LoadAsset<engine::NodeTemplate>("panel")->Content());
  ASSERT_NE(copy, nullptr);
  auto* image = copy->GetComponent<engine::Image>();
  ASSERT_TRUE(image->GetSprite());
  // Keeps the id but no handle: the temporary one ends with this statement, so the text is unused
  // when the sweep runs.
  const std::uint64_t readme = atlas->LoadAsset<engine::TextAsset>("readme")->InstanceId();
  auto held = engine::Texture::Create(2, 2);
  engine::Texture::Create(2, 2);  // made at run time and dropped at once

  // Gone: the dropped texture, the text nobody kept and the panel's template (its copy is built).
  EXPECT_EQ(engine::UnloadUnusedAssets(world()), 3u);
  EXPECT_TRUE(held);
  EXPECT_TRUE(image->GetSprite()) << "the widget's sprite is in use";
  EXPECT_TRUE(image->GetSprite()->GetTexture()) << "and so is the sprite's texture";
  auto again = atlas->LoadAsset<engine::TextAsset>("readme");
  ASSERT_TRUE(again) << "the open bundle loads its entry again";
  EXPECT_NE(again->InstanceId(), readme);
  // The result follows the handle: 0 while again holds the text, 1 once Reset() has let go of it.
  EXPECT_EQ(engine::UnloadUnusedAssets(world()), 0u) << "this test holds it now";
  again.Reset();
  EXPECT_EQ(engine::UnloadUnusedAssets(world()), 1u);
}

TEST_F(AssetBundleTest, ReferencesResolveAgainstTheBundlesOpenAtBuildTime) {
  // Writes the atlas file without opening it, so the first build of the template finds no sprite.
  BuildAtlas();
  Ref<AssetBundle> panel = AssetBundle::LoadFromFile(BuildPanel().string());
  const auto& content = panel->LoadAsset<engine::NodeTemplate>("panel")->Content();
  engine::Node* early = engine::Instantiate(content);
  EXPECT_FALSE(early->GetComponent<engine::Image>()->GetSprite());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "the bundle res/atlas/common.res of Sprite 'icon' is not open"));

  // The returned handle is dropped, yet the bundle stays open, and a second build from the same
  // content finds the icon.
  AssetBundle::LoadFromFile((root.Path() / "res/atlas/common.res").string());
  engine::Node* late = engine::Instantiate(content);
  EXPECT_TRUE(late->GetComponent<engine::Image>()->GetSprite()) << "the dependency is open now";
}

TEST_F(AssetBundleTest, ScenesAreLoadableByNameWhileTheirBundleIsOpen) {
  const auto path =
      bundles.Build("res/scenes", {{"main", "Scene", R"({"roots": [{"name": "MainRoot"}]})", ""}});
  Ref<AssetBundle> bundle = AssetBundle::LoadFromFile(path.string());
  EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"main"});
  EXPECT_TRUE(bundle->GetAllAssetNames().empty()) << "scenes are not assets";
  ASSERT_NE(world().SceneLoader().Load("main"), nullptr);
  EXPECT_NE(world().FindNode("MainRoot"), nullptr);
  AssetBundle::UnloadAllAssetBundles(true);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  EXPECT_EQ(world().SceneLoader().Load("main"), nullptr) << "the scene left with its bundle";
}

// Damaged files open as null with the reason; none may crash or allocate by a length it did not check.
struct DamageCase {
  // Also the suffix of the generated test name, so it must be unique and use only letters, digits
  // and underscores.
  const char* name;
  void (*damage)(base::Bytes& bytes);
  const char* reason;
};

// GoogleTest finds this by argument type and prints the name instead of raw bytes; it must stay in
// the namespace of DamageCase.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

// Overwrites four bytes in place, lowest first: 0x10000000 becomes 00 00 00 10. The range is not
// checked here, so at + 4 must not exceed the size.
void SetU32(base::Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Cut(base::Bytes& bytes, std::size_t size) {
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(size), bytes.end());
}

// The table starts after magic, version and the file name "res/atlas/common.res" (20 bytes).
constexpr std::size_t kCountAt = 8 + 4 + 20;
// The sum 8 + 4 + 20 puts the four-byte count at 32 and the first entry at 36. That entry holds a
// name length, the five letters of sheet and then the kind tag, at 36 + 4 + 5 = 45. Changing the
// atlas key or its first entry moves these offsets.
constexpr std::size_t kFirstEntryAt = kCountAt + 4;

// The fixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class DamagedBundleTest : public AssetBundleTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedBundleTest, OpensAsNullWithTheReason) {
  base::Bytes bytes = ReadBytes(BuildAtlas());
  // Only the copy in memory is changed. If the expected reason is missing, the check below prints
  // the last log line to show what was reported instead.
  GetParam().damage(bytes);
  EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes, "damaged"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, GetParam().reason)) << log().Entries().back().Line();
}

// Offset 4 is the version, 8 the length of the file name and 12 its first letter, so a cut at 14
// leaves two of the 20 letters. Dropping the last byte makes a payload end one byte beyond the
// file.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedBundleTest,
    ::testing::Values(
        DamageCase{"empty", [](base::Bytes& b) { b.clear(); }, "no bundle magic number"},
        DamageCase{"other_file", [](base::Bytes& b) { b[0] = 'P'; }, "no bundle magic number"},
        DamageCase{"newer_version", [](base::Bytes& b) { SetU32(b, 4, 2); },
                   "bundle format version 2 is not 1"},
        DamageCase{"cut_in_the_name", [](base::Bytes& b) { Cut(b, 14); },
                   "truncated in the bundle's file name"},
        DamageCase{"name_longer_than_the_file", [](base::Bytes& b) { SetU32(b, 8, 0xffffffff); },
                   "truncated in the bundle's file name"},
        DamageCase{"count_too_large", [](base::Bytes& b) { SetU32(b, kCountAt, 0x10000000); },
                   "entries cannot fit"},
        DamageCase{"entry_name_past_the_end", [](base::Bytes& b) { SetU32(b, kFirstEntryAt, 0x7fffffff); },
                   "truncated in the table at entry 0"},
        DamageCase{"unknown_kind", [](base::Bytes& b) { b[kFirstEntryAt + 4 + 5] = 99; },
                   "unknown kind tag 99"},
        DamageCase{"payload_past_the_end", [](base::Bytes& b) { b.pop_back(); }, "leaves the file"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace keel::test
