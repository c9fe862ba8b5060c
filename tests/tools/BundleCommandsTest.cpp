/*
 * Runs the tool's bundle commands as child processes and judges them by exit code, output and the
 * files they leave. The fixture gives each test a scratch folder for the runs and a root folder
 * for built bundles. For listings and manifests, a separate script reads the same file, so the
 * expected text does not come from the tool alone. Keys the builder must refuse are a table, one
 * test per row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BundleBuilder.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "platform/crypto/Md5.h"

namespace {

namespace fs = std::filesystem;
using keel::test::BundleBuilder;
using keel::test::ProcessRun;
using keel::test::RunFormatsScript;
using keel::test::RunKeelTool;

std::string Md5Of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const base::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return platform::Md5::Hex(bytes);
}

class BundleCommandsTest : public ::testing::Test {
 protected:
  keel::test::TempDir scratch;
  keel::test::TempDir root;
  // Declared last because its initialiser takes the paths of the two folders above.
  BundleBuilder bundles{scratch.Path(), root.Path()};
};

TEST_F(BundleCommandsTest, TheTableReadsTheSameApartFromTheClient) {
  const auto path =
      bundles.Build("Res/UI/Bag", {
                                      {"bag", "Template", R"({"roots": [{"name": "bag"}]})", ""},
                                      {"sheet", "Texture", keel::test::SolidPng(2, 2), ""},
                                      {"icon", "Sprite", "", R"("texture": "sheet", "rect": [0, 0, 1, 1])"},
                                      {"hit", "AudioClip", "abc", R"("length": 0.5)"},
                                  });
  const ProcessRun listed = RunKeelTool(scratch.Path(), {"bundle", "list", path.string()});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  const ProcessRun independent = RunFormatsScript(scratch.Path(), {"bundle-list", path.string()});
  ASSERT_EQ(independent.exitCode, 0) << independent.err;
  // Equal output alone would also hold if both readers printed nothing, so the checks below pin
  // some of the content.
  EXPECT_EQ(listed.out, independent.out);
  // The key was given as Res/UI/Bag; the listing shows it in lower case with ".res" added.
  EXPECT_TRUE(listed.out.starts_with("res/ui/bag.res\nbag\tTemplate\t")) << listed.out;
  EXPECT_NE(listed.out.find("\nhit\tAudioClip\t"), std::string::npos) << listed.out;
}

// `name` becomes the test's name, `key` goes into bundle.json, and `reason` is a fragment the
// error output must contain.
struct KeyCase {
  const char* name;
  const char* key;
  const char* reason;
};

// Without this gtest would print the struct's raw bytes, which are pointers and can change from
// run to run.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedKeyTest : public BundleCommandsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RefusedKeyTest, TheBuilderRefusesTheKey) {
  const fs::path folder = scratch.Path() / "src";
  fs::create_directories(folder);
  // The key is pasted into the JSON unescaped. The backslash row therefore holds two backslashes
  // after C++ has read it, which JSON reads as one.
  std::ofstream(folder / "bundle.json") << R"({"key": ")" << GetParam().key << R"(", "assets": []})";
  const ProcessRun run =
      RunKeelTool(scratch.Path(), {"bundle", "build", folder.string(), (root.Path() / "x.res").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
  // A refused build must not leave an output file behind.
  EXPECT_FALSE(fs::exists(root.Path() / "x.res"));
}

INSTANTIATE_TEST_SUITE_P(Keys, RefusedKeyTest,
                         ::testing::Values(KeyCase{"res_inside", "res/a.res/b", "holds"},
                                           KeyCase{"parent_segment", "res/../x", "segment"},
                                           KeyCase{"empty_segment", "res//x", "segment"},
                                           KeyCase{"absolute", "/res/x", "starts with"},
                                           KeyCase{"backslash", "res\\\\x", "backslash"},
                                           KeyCase{"colon", "c:res", "colon"}, KeyCase{"empty", "", "empty"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BundleCommandsTest, TheManifestListsTransitiveDependenciesFirstAndTheFilesMd5) {
  // Makes a template whose single image refers to asset "s" of the given bundle.
  auto ref = [](const char* bundle) {
    return std::string(
               R"({"roots": [{"name": "n", "components": [{"type": "Image", "fields": {"sprite": {"bundle": ")") +
           bundle + R"(", "asset": "s"}}}]}]})";
  };
  // The chain is top to middle to base, built in the reverse of the order expected in the
  // manifest. "RES/Middle" is in capitals to show that a reference finds its bundle whatever its
  // case.
  const auto top = bundles.Build("res/top", {{"t", "Template", ref("RES/Middle"), ""}});
  const auto middle = bundles.Build("res/middle", {{"m", "Template", ref("res/base"), ""}});
  const auto base = bundles.Build("res/base", {{"s", "Text", "x", ""}});
  // Lists and packs lying beside the bundles are no bundles and stay out.
  std::ofstream(root.Path() / "res" / "version.res") << "version;1;0\n";
  const auto manifest = bundles.Manifest();

  const ProcessRun dump = RunFormatsScript(scratch.Path(), {"manifest-dump", manifest.string()});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  // Top names only middle itself, yet its line also lists base, and lists it first because middle
  // needs it. Base depends on nothing, so its line ends with the space after the md5.
  EXPECT_EQ(dump.out, "res/base.res " + Md5Of(base) + " \n" + "res/middle.res " + Md5Of(middle) +
                          " res/base.res\n" + "res/top.res " + Md5Of(top) + " res/base.res,res/middle.res\n");
}

TEST_F(BundleCommandsTest, AReferenceToABundleThatIsNotThereFailsTheManifest) {
  // Building the bundle succeeds though res/gone does not exist; the missing target is noticed
  // when the manifest is made.
  bundles.Build("res/top", {{"t", "Material", R"({"shader": {"bundle": "res/gone", "asset": "s"}})", ""}});
  // Runs the command directly, since the test needs its exit code and error text.
  const ProcessRun run = RunKeelTool(
      scratch.Path(), {"bundle", "manifest", (root.Path() / "m.res").string(), root.Path().string()});
  EXPECT_EQ(run.exitCode, 1);
  // The message has to name both the referring bundle and the absent one, each with ".res" added.
  EXPECT_NE(run.err.find("res/top.res refers to res/gone.res"), std::string::npos) << run.err;
}

}  // namespace
