/*
 * Checks where a script pack is read from and what a read delivers. The parameterized tests set
 * the review flags, the file map and the bundle manager's answer, then compare Locate's path and
 * its inPackage flag with the case. The read test starts two IE_Read routines on the HostRunner
 * and steps frames until each shared Outcome holds bytes or an error.
 */
#include "client/lua/ScriptPackFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CaseNames.h"
#include "ClientFiles.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/resources/BundleMananger.h"

namespace keel::test {
namespace {

struct PlaceCase {
  std::string name;
  bool review;             // review mode on the review resource set
  bool servedFromPackage;  // what the bundle manager says of the pack's path
  std::string pack;        // which of the packs
  std::string expected;    // the file read, below "PKG/" (mapped) or "DATA/"
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class ScriptPackFileTest : public ClientFilesTest, public testing::WithParamInterface<PlaceCase> {
 protected:
  // The bundle manager is a singleton, so entries left by one case would steer the next. It is
  // cleared on both sides of each test.
  ScriptPackFileTest() { BundleMananger::clear(); }
  ~ScriptPackFileTest() override { BundleMananger::clear(); }

  std::string PackNamed(const std::string& which) {
    if (which == "lua") return ScriptPackFile::LuaPack();
    if (which == "table") return ScriptPackFile::TablePack();
    return ScriptPackFile::SplitTablePack();
  }
};

TEST_P(ScriptPackFileTest, EachPackComesFromTheFolderTheBundleManagerChooses) {
  const PlaceCase& c = GetParam();
  GameConst::IsAudit = c.review;
  GameConst::useXresInConfig = c.review;
  // The map matters for files in the package alone: res/lua.res becomes PKG/m1 there but stays
  // DATA/res/lua.res when downloaded. The split table pack has no entry here, so its package path
  // keeps its own name.
  FileUtils::_fileMap = {{"res/lua.res", "m1"}, {"x_res/lua_x.res", "m2"}, {"res/table/cn.res", "m3"}};
  // The review flags are set before the pack is named, because the review cases expect
  // x_res/lua_x.res in place of res/lua.res.
  const std::string pack = PackNamed(c.pack);
  BundleMananger::Instance().info_dict[pack] = c.servedFromPackage;
  BundleMananger::Instance()._isFullBag = !c.servedFromPackage;  // the entry decides, not the default

  const ScriptPackFile::Location location = ScriptPackFile::Locate(pack);
  std::string expected = c.expected;
  // The temporary folders are known only at run time, so the prefix, 4 characters here and 5 for
  // "DATA/", is swapped for the real folder.
  if (expected.starts_with("PKG/")) expected = package.Path().string() + "/" + expected.substr(4);
  if (expected.starts_with("DATA/")) expected = data.Path().string() + "/" + expected.substr(5);
  EXPECT_EQ(location.path, expected);
  EXPECT_EQ(location.inPackage, c.servedFromPackage);
}

INSTANTIATE_TEST_SUITE_P(
    Packs, ScriptPackFileTest,
    testing::Values(PlaceCase{"LuaFromThePackage", false, true, "lua", "PKG/m1"},
                    PlaceCase{"LuaDownloaded", false, false, "lua", "DATA/res/lua.res"},
                    PlaceCase{"ReviewLuaFromThePackage", true, true, "lua", "PKG/m2"},
                    PlaceCase{"ReviewLuaDownloaded", true, false, "lua", "DATA/x_res/lua_x.res"},
                    PlaceCase{"TablesFromThePackage", false, true, "table", "PKG/m3"},
                    PlaceCase{"SplitTablesUnmapped", false, true, "split", "PKG/res/table/split_cn.res"},
                    PlaceCase{"SplitTablesDownloaded", false, false, "split", "DATA/res/table/split_cn.res"}),
    PrintedCaseName());

using ScriptPackFileReadTest = ClientFilesTest;

TEST_F(ScriptPackFileReadTest, ThePackLeavesItsFileLayerAndAMissingOneSaysWhy) {
  BundleMananger::clear();
  FileUtils::_fileMap = {{"res/lua.res", "stored"}};
  package.Write("stored", WithXXTEALayer("pack bytes"));
  auto found = std::make_shared<ScriptPackFile::Outcome>();
  auto missing = std::make_shared<ScriptPackFile::Outcome>();
  // Both routines are started before either is awaited. The second may finish during the first
  // wait, and its condition then already holds.
  HostRunner::Instance()->StartRoutine(ScriptPackFile::IE_Read("res/lua", found));
  HostRunner::Instance()->StartRoutine(ScriptPackFile::IE_Read("res/table/cn", missing));
  ASSERT_TRUE(StepUntilFrames([&] { return found->bytes || !found->error.empty(); }));
  ASSERT_TRUE(StepUntilFrames([&] { return missing->bytes || !missing->error.empty(); }));

  ASSERT_TRUE(found->bytes);
  EXPECT_EQ(std::string(found->bytes->begin(), found->bytes->end()), "pack bytes");
  EXPECT_FALSE(missing->bytes);
  // The pack is asked for without an extension, and the reported uri carries the .res name that
  // was looked for.
  EXPECT_NE(missing->uri.find("res/table/cn.res"), std::string::npos);
  EXPECT_FALSE(missing->error.empty());
  BundleMananger::clear();
}

}  // namespace
}  // namespace keel::test
