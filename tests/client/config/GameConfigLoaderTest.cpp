/*
 * Takes the game configuration from a stored file to the loader's dict. The file is a JSON object
 * of entries; Init starts a routine that picks one by its "key" value, and stepping the world lets
 * that routine end. Inited tells the outcome: a faulty file leaves it false and logs an error, and
 * after such a failure Init may be called again. After a finished load Init does nothing until
 * Dispose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientFiles.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

using base::LogLevel;

// Entries are matched by their "key" value, not by their outer name: "live" and "live-copy" both
// carry the key live, so the order in the file decides. The first entry mixes JSON types to show
// how each becomes text. The layout matters too, as the whole text is compared later.
const std::string kTwoEntries = R"({
  "live": {"key": "live", "server_url": "http://127.0.0.1:1/", "isNetEncrypt": true, "port": 8080,
           "ratio": 0.5, "nested": {"a": [1, "x"]}, "nothing": null},
  "live-copy": {"key": "live", "server_url": "second"},
  "review": {"key": "review", "server_url": "http://127.0.0.1:2/"}
})";

class GameConfigLoaderTest : public ClientFilesTest {
 protected:
  GameConfigLoaderTest() {
    loader = world().CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
    // Init without a name looks for this key.
    GameConst::GameConfigKey = "live";
  }

  // As the build tools write it: the head-marker layer, then the XXTEA file layer.
  static std::string Layered(const std::string& json) {
    // The inner call runs first, so the file layer ends up outermost and has to come off first
    // when reading.
    return WithXXTEALayer(XXTEA::EncrpytWithHeadBob(json, GameConst::ENCRYPT_KEY_SERVER_JSON));
  }
  // The packaged copy is stored under another name, found through the path map.
  void WritePackaged(const std::string& content) {
    package.Write("c0ffee", content);
    // Replaces the whole map, so this is its sole entry. The downloaded copy below needs none,
    // being stored under its plain path.
    FileUtils::_fileMap = {{"res/gameConfigV3.res", "c0ffee"}};
  }
  void WriteDownloaded(const std::string& content) { data.Write("res/gameConfigV3.res", content); }
  // Steps until the load routine has ended, whether it succeeded or not.
  void Load(const std::optional<std::string>& name = std::nullopt) {
    loader->Init(name);
    Step(5);
  }

  // Owned by its node, so the pointer is dead once that node is destroyed.
  GameConfigLoader* loader = nullptr;
};

TEST_F(GameConfigLoaderTest, SelectsTheFirstEntryWhoseKeyMatchesWithTextValues) {
  WritePackaged(Layered(kTwoEntries));
  Load();
  ASSERT_TRUE(loader->Inited());
  EXPECT_EQ(GameConfigLoader::Instance(), loader);
  EXPECT_EQ(loader->configKey, "live");
  // Values are kept as text: true becomes "True" with a capital, null becomes empty text, and a
  // nested object is written out again with an indent of two.
  EXPECT_EQ(loader->dict, (GameConfigLoader::Entry{{"key", "live"},
                                                   {"server_url", "http://127.0.0.1:1/"},
                                                   {"isNetEncrypt", "True"},
                                                   {"port", "8080"},
                                                   {"ratio", "0.5"},
                                                   {"nested", "{\n  \"a\": [\n    1,\n    \"x\"\n  ]\n}"},
                                                   {"nothing", ""}}));
  EXPECT_EQ(loader->GetValue("server_url"), "http://127.0.0.1:1/");
  EXPECT_EQ(loader->GetValue("absent"), "");
  // This is the deciphered file text itself with its entries and spacing, not a rewrite of the
  // chosen entry.
  EXPECT_EQ(loader->GetDictJsonString(), kTwoEntries);
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(GameConfigLoaderTest, NamedKeyAndPlainFilesAreReadToo) {
  // Without either layer the text is taken as plain JSON.
  WritePackaged(kTwoEntries);
  Load("review");
  ASSERT_TRUE(loader->Inited());
  EXPECT_EQ(loader->configKey, "review");
  EXPECT_EQ(loader->GetValue("server_url"), "http://127.0.0.1:2/");
}

TEST_F(GameConfigLoaderTest, NoMatchingEntryStillFinishesWithAnEmptyEntry) {
  WritePackaged(Layered(kTwoEntries));
  Load("staging");
  EXPECT_TRUE(loader->Inited());
  EXPECT_TRUE(loader->dict.empty());
  EXPECT_EQ(loader->GetValue("server_url"), "");
  GameConst::InitChannel();
  // One error each for the analytics, attribution and encryption switches missing from the empty
  // entry; the load itself logged none.
  EXPECT_EQ(ErrorCount(), 3u);
  EXPECT_FALSE(GameConst::IsNetEncrypt) << "an entry without \"isNetEncrypt\" turns request enciphering off";
}

TEST_F(GameConfigLoaderTest, TheDataFolderCopyIsPreferred) {
  WritePackaged(Layered(kTwoEntries));
  WriteDownloaded(Layered(R"({"updated": {"key": "live", "server_url": "downloaded"}})"));
  Load();
  ASSERT_TRUE(loader->Inited());
  EXPECT_EQ(loader->GetValue("server_url"), "downloaded");
}

TEST_F(GameConfigLoaderTest, FaultsEndTheLoadWithoutInited) {
  struct Case {
    const char* name;
    std::optional<std::string> packaged;  // null: no file at all
    const char* logged;
  };
  // Entries are searched in file order, so "old" without a key ends the load even though a
  // matching entry follows it. An empty file is reported like an absent one. The damaged case
  // carries the sign of an enciphered file but no valid content behind it.
  const std::vector<Case> cases = {
      {"no file", std::nullopt, "was not read"},
      {"empty file", "", "was not read"},
      {"not JSON", Layered("{\"live\": "), "is not a JSON object"},
      {"not an object", Layered("[]"), "is not a JSON object"},
      {"an entry before the match without key",
       Layered(R"({"old": {"server_url": "x"}, "live": {"key": "live"}})"), "entry \"old\" has no \"key\""},
      {"damaged layer", FileUtils::FILE_ENCRYPT_SIGN + "damaged", "does not decipher"},
  };
  for (const Case& c : cases) {
    // Log, path map and stored file are cleared in each pass, so a message or file of the previous
    // case cannot satisfy this one.
    log().Clear();
    FileUtils::_fileMap.clear();
    std::filesystem::remove_all(package.Path() / "c0ffee");
    if (c.packaged) WritePackaged(*c.packaged);
    Load();
    EXPECT_FALSE(loader->Inited()) << c.name;
    EXPECT_TRUE(Logged(LogLevel::Error, c.logged)) << c.name;
  }
}

// The first load owns configKey and dict until it ends; a second Init meanwhile must not start another.
TEST_F(GameConfigLoaderTest, InitDoesNothingWhileALoadRunsOrAfterOneFinished) {
  WritePackaged(Layered(kTwoEntries));
  loader->Init("live");
  loader->Init("review");
  Step(5);
  ASSERT_TRUE(loader->Inited());
  EXPECT_EQ(loader->configKey, "live");
  EXPECT_EQ(loader->GetValue("server_url"), "http://127.0.0.1:1/");

  Load("review");
  EXPECT_EQ(loader->configKey, "live");

  loader->SetValue("server_url", "in memory");
  EXPECT_EQ(loader->GetValue("server_url"), "in memory");
  // Dispose also resets Inited, which lets the next Init read the file again; the value set in
  // memory is lost and the review entry can be chosen.
  loader->Dispose();
  EXPECT_FALSE(loader->Inited());
  EXPECT_TRUE(loader->dict.empty());
  EXPECT_EQ(loader->GetDictJsonString(), "");
  Load("review");
  ASSERT_TRUE(loader->Inited());
  EXPECT_EQ(loader->GetValue("server_url"), "http://127.0.0.1:2/");
}

TEST_F(GameConfigLoaderTest, InstanceFollowsTheComponent) {
  ASSERT_EQ(GameConfigLoader::Instance(), loader);
  EXPECT_TRUE(loader->GetNode().GetScene() == &world().KeptScene());
  // The component goes with its node, so loader must not be used after this.
  world().DestroyImmediate(loader->GetNode());
  EXPECT_EQ(GameConfigLoader::Instance(), nullptr);
}

}  // namespace
}  // namespace keel::test
