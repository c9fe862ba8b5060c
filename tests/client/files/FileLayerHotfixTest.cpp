/*
 * Checks that a filled hotfix slot answers in place of the file and config functions. Each table
 * row names a slot by class and slot name, the value its filler gives, and a call of the public
 * function that must return that value. HotfixHookTest runs the rows, while the separate test at
 * the end fills one slot by hand to look at the arguments it receives.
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
#include "HotfixCases.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/config/ServiceStatic.h"
#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "client/files/ZipHelper.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

namespace keel::test {
namespace {

using base::Bytes;

// Creates the loader on first use and then returns the same one. It dereferences Instance()
// without a check, so it must not be called while the get_Instance slot is filled with null; that
// row calls Instance() directly.
GameConfigLoader& Loader(engine::World& world) {
  if (GameConfigLoader::Instance() == nullptr)
    world.CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
  return *GameConfigLoader::Instance();
}

// The digit in a slot name tells overloads apart: __Hotfix3_Encrypt belongs to the form with text
// data and text key, while slot 0 takes bytes for both. Values are written in the exact return
// type of the call, such as std::optional<std::string>("fixed") or a cast null pointer, so that
// both sides hold the same type.
INSTANTIATE_TEST_SUITE_P(
    FileLayerSlots, HotfixHookTest,
    ::testing::Values(
        HookCase{"XXTEA", "__Hotfix3_Encrypt", Bytes{1, 2},
                 Returns<Bytes>([] { return XXTEA::Encrypt(std::string("a"), std::string("k")); })},
        HookCase{"XXTEA", "__Hotfix1_DecryptToString", std::optional<std::string>("fixed"),
                 Returns<std::optional<std::string>>([] { return XXTEA::DecryptToString(Bytes{1}, "k"); })},
        HookCase{"XXTEA", "__Hotfix0_DecryptWithHeadBob", std::optional<std::string>(),
                 Returns<std::optional<std::string>>([] { return XXTEA::DecryptWithHeadBob("plain", "k"); })},
        HookCase{"XXTEA", "__Hotfix0_byteEncrpy", Bytes{9}, Returns<Bytes>([] {
                   // The real function would give {5, 2, 7} here, since 1 ^ 4 = 5 and 3 ^ 4 = 7,
                   // so {9} can only come from the slot.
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
                   // Zip takes its input by non-const reference, as it may clear it, so a
                   // temporary cannot be passed.
                   Bytes data{1, 2};
                   return ZipHelper::Zip(data, true);
                 })},
        HookCase{"GameConst", "__Hotfix0_get_isAuditUseAssetsX", true,
                 Returns<bool>([] { return GameConst::isAuditUseAssetsX(); })},
        HookCase{"GameConst", "__Hotfix0_InitJson", true,
                 Returns<bool>([] { return GameConst::InitJson("[]"); })},
        HookCase{"GameConfigLoader", "__Hotfix0_GetValue", std::string("fixed"),
                 Returns<std::string>([] { return Loader(engine::World::Current()).GetValue("k"); })},
        HookCase{"GameConfigLoader", "__Hotfix0_get_Instance", static_cast<GameConfigLoader*>(nullptr),
                 Returns<GameConfigLoader*>([] { return GameConfigLoader::Instance(); })},
        HookCase{"ServiceStatic", "__Hotfix0_GetValue", std::string("fixed"),
                 Returns<std::string>([] { return ServiceStatic::GetValue("k"); })}),
    HookCaseName);

using FileLayerHotfixInstanceTest = ClientTest;

TEST_F(FileLayerHotfixInstanceTest, InstanceSlotsGetTheInstanceFirst) {
  GameConfigLoader* loader = &Loader(world());
  // The test keeps its own share of the filler to read the recorded arguments after the call.
  auto filler = std::make_shared<RecordingFiller>(std::string("fixed"));
  ASSERT_TRUE(
      script::HotfixRegistry::Instance().Find("GameConfigLoader", "__Hotfix0_GetValue")->Fill(filler));
  EXPECT_EQ(loader->GetValue("server_url"), "fixed");
  // A fatal check, because the lines below index both entries.
  ASSERT_EQ(filler->seen.size(), 2u);
  // std::any_cast needs the exact stored type: the instance arrives as a pointer to const, and
  // asking for a plain GameConfigLoader* would throw.
  EXPECT_EQ(std::any_cast<const GameConfigLoader*>(filler->seen[0]), loader);
  EXPECT_EQ(std::any_cast<std::string>(filler->seen[1]), "server_url");
}

}  // namespace
}  // namespace keel::test
