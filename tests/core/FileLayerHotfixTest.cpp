/*
 * Checks that methods of the file and configuration classes can be replaced at run time through
 * named hot-fix slots. Each table row names a slot, a replacement value and a call; the test fills
 * the slot with a filler that returns the value, makes the call and compares. A separate test
 * looks at the arguments the filler receives. The fixture clears the registry before and after
 * each test, so a filled slot does not reach the next one.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "core/FileUtils.h"
#include "core/GameConfigLoader.h"
#include "core/GameConst.h"
#include "core/ServiceStatic.h"
#include "core/XXTEA.h"
#include "core/ZipHelper.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

namespace keel::test {
namespace {

using platform::Bytes;

// A script replacement as the bridge installs it: it records the arguments it saw and returns a constant.
class RecordingFiller : public script::HotfixFiller {
 public:
  explicit RecordingFiller(std::any result) : result_(std::move(result)) {}
  std::any Call(std::span<std::any> arguments) override {
    // The span only views the caller's arguments, so they are copied to stay readable after the
    // call has returned.
    seen.assign(arguments.begin(), arguments.end());
    return result_;
  }
  std::vector<std::any> seen;

 private:
  std::any result_;
};

// The replacement must hold exactly the type the method returns, because std::any_cast does not
// convert. The comparison is a function so that rows with different return types fit in one table.
struct HookCase {
  const char* className;
  const char* slotName;
  std::any replacement;
  std::function<bool(const std::any& replacement)> callReturnsReplacement;
};

// Wraps a typed call so that its result can be compared with an untyped replacement. With T =
// Bytes and a replacement of Bytes{9}, the check passes when the call returns Bytes{9}; a
// replacement of another type makes any_cast throw std::bad_any_cast.
template <class T>
std::function<bool(const std::any&)> Returns(std::function<T()> call) {
  return [call](const std::any& replacement) { return call() == std::any_cast<T>(replacement); };
}

class FileLayerHotfixTest : public ClientTest, public ::testing::WithParamInterface<HookCase> {};

// The bridge finds slots by these names and fills them through std::any; a misspelt registration or a
// signature that cannot travel would leave the scripts unable to fix the method.
TEST_P(FileLayerHotfixTest, ScriptReplacementStandsInForTheBody) {
  const HookCase& c = GetParam();
  // The GetValue row calls through Instance() and needs a live loader. It also means that the null
  // expected by the get_Instance row is not simply the sign of a missing loader.
  world().CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
  script::HotfixSlotBase* slot = script::HotfixRegistry::Instance().Find(c.className, c.slotName);
  ASSERT_NE(slot, nullptr) << c.className << "." << c.slotName;
  ASSERT_TRUE(slot->Fill(std::make_shared<RecordingFiller>(c.replacement)));
  EXPECT_TRUE(c.callReturnsReplacement(c.replacement)) << c.className << "." << c.slotName;
}

// Values are spelled with their full types on purpose: a bare "fixed" would be stored as const
// char*, and a bare nullptr as std::nullptr_t, and neither could be cast back to the return type.
// An empty optional is a valid replacement too, as in the DecryptWithHeadBob row.
INSTANTIATE_TEST_SUITE_P(
    Slots, FileLayerHotfixTest,
    ::testing::Values(
        HookCase{"XXTEA", "__Hotfix3_Encrypt", Bytes{1, 2},
                 Returns<Bytes>([] { return XXTEA::Encrypt(std::string("a"), std::string("k")); })},
        HookCase{"XXTEA", "__Hotfix1_DecryptToString", std::optional<std::string>("fixed"),
                 Returns<std::optional<std::string>>([] { return XXTEA::DecryptToString(Bytes{1}, "k"); })},
        HookCase{"XXTEA", "__Hotfix0_DecryptWithHeadBob", std::optional<std::string>(),
                 Returns<std::optional<std::string>>([] { return XXTEA::DecryptWithHeadBob("plain", "k"); })},
        HookCase{"XXTEA", "__Hotfix0_byteEncrpy", Bytes{9}, Returns<Bytes>([] {
                   return XXTEA::byteEncrpy(Bytes{1, 2, 3}, Bytes{4});
                 })},
        HookCase{"FileUtils", "__Hotfix0_get_FileMap", FileUtils::PathMap{{"a", "b"}},
                 Returns<FileUtils::PathMap>([] { return FileUtils::FileMap(); })},
        HookCase{"FileUtils", "__Hotfix0_get_Inited", true,
                 Returns<bool>([] { return FileUtils::Inited(); })},
        HookCase{"FileUtils", "__Hotfix0_Mapper", std::string("mapped"),
                 Returns<std::string>([] { return FileUtils::Mapper("x"); })},
        HookCase{"FileUtils", "__Hotfix0_DecrpytFileBytes", std::optional<Bytes>(Bytes{7}),
                 Returns<std::optional<Bytes>>([] { return FileUtils::DecrpytFileBytes(Bytes{1}); })},
        HookCase{"ZipHelper", "__Hotfix0_UnBZip", std::optional<Bytes>(Bytes{5}),
                 Returns<std::optional<Bytes>>([] { return ZipHelper::UnBZip(Bytes{1}); })},
        HookCase{"ZipHelper", "__Hotfix0_Zip", Bytes{6}, Returns<Bytes>([] {
                   Bytes data{1, 2};
                   return ZipHelper::Zip(data, true);
                 })},
        HookCase{"GameConst", "__Hotfix0_get_isAuditUseAssetsX", true,
                 Returns<bool>([] { return GameConst::isAuditUseAssetsX(); })},
        HookCase{"GameConst", "__Hotfix0_InitJson", true,
                 Returns<bool>([] { return GameConst::InitJson("[]"); })},
        HookCase{"GameConfigLoader", "__Hotfix0_GetValue", std::string("fixed"),
                 Returns<std::string>([] { return GameConfigLoader::Instance()->GetValue("k"); })},
        HookCase{"GameConfigLoader", "__Hotfix0_get_Instance", static_cast<GameConfigLoader*>(nullptr),
                 Returns<GameConfigLoader*>([] { return GameConfigLoader::Instance(); })},
        HookCase{"ServiceStatic", "__Hotfix0_GetValue", std::string("fixed"),
                 Returns<std::string>([] { return ServiceStatic::GetValue("k"); })}));

using FileLayerHotfixInstanceTest = ClientTest;

TEST_F(FileLayerHotfixInstanceTest, InstanceSlotsGetTheInstanceFirst) {
  auto* loader = world().CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
  // The test keeps its own share of the filler, so that it can read the recorded arguments after
  // the slot has used it.
  auto filler = std::make_shared<RecordingFiller>(std::string("fixed"));
  ASSERT_TRUE(
      script::HotfixRegistry::Instance().Find("GameConfigLoader", "__Hotfix0_GetValue")->Fill(filler));
  EXPECT_EQ(loader->GetValue("server_url"), "fixed");
  ASSERT_EQ(filler->seen.size(), 2u);
  // any_cast needs the exact type, so the instance is read as a pointer to const; asking for a
  // plain GameConfigLoader* would throw. The key follows it as a std::string, although the caller
  // passed a literal.
  EXPECT_EQ(std::any_cast<const GameConfigLoader*>(filler->seen[0]), loader);
  EXPECT_EQ(std::any_cast<std::string>(filler->seen[1]), "server_url");
}

}  // namespace
}  // namespace keel::test
