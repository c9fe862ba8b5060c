/*
 * Feeds short list texts to the ResAudit singleton and checks the lookups built from them. The
 * first line of a list is a header; after it a bundle list has one path per line and an atlas list
 * has "atlas;image" lines. The last test enters through the script binding, to see how a malformed
 * line reaches a script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientLuaTest.h"
#include "ClientStatics.h"
#include "client/resources/ResAudit.h"

namespace keel::test {
namespace {

using Lines = std::vector<std::string>;

class ResAuditTest : public ClientTest {
 protected:
  // The singleton outlives a test, so lists read by an earlier one have to go first.
  ResAuditTest() { ResAudit::clear(); }
  ResAudit& audit() { return ResAudit::Instance(); }
};

TEST_F(ResAuditTest, TheBundleListSkipsItsHeaderAndEmptyLines) {
  audit().InitBundle("bundles\nres/a\n\nres/b");
  EXPECT_EQ(audit().BundleList, (Lines{"res/a", "res/b"}));
  EXPECT_TRUE(audit().IsHaveBundle("RES/A")) << "paths are asked in lower case";
  EXPECT_FALSE(audit().IsHaveBundle("res/c"));
  // A listed path gets the prefix "x_" and keeps the case it was asked in; lower case serves the
  // lookup alone. An unlisted path comes back unchanged.
  EXPECT_EQ(audit().GetPath("RES/A"), "x_RES/A");
  EXPECT_EQ(audit().GetPath("res/c"), "res/c");

  audit().InitBundle("bundles\nres/c");
  EXPECT_EQ(audit().BundleList, (Lines{"res/c"})) << "each text replaces the list";
}

TEST_F(ResAuditTest, ListsWrittenWithCarriageReturnsReadAsTheSameEntries) {
  // The third line holds a lone "\r" and counts as empty once that is removed. The last entry ends
  // in two and keeps one.
  audit().InitBundle("bundles\r\nres/a\r\n\r\nres/b\r\r\n");
  EXPECT_EQ(audit().BundleList, (Lines{"res/a", "res/b\r"})) << "one \"\\r\" per line goes";
  // Lines naming the same atlas add to one list, in the order read.
  audit().InitAltas("atlases\r\nimage/atlas/bag;sword\r\nimage/atlas/bag;shield;unused\r\n");
  EXPECT_TRUE(audit().IsHaveAltasImage("image/atlas/bag", "sword"));
  EXPECT_EQ(audit().AltasDict.at("image/atlas/bag"), (Lines{"sword", "shield"}))
      << "only two fields are read";
}

TEST_F(ResAuditTest, AtlasImagesAreMatchedExactly) {
  audit().InitAltas("atlases\nimage/atlas/bag;Sword\nimage/atlas/hud;hp");
  EXPECT_TRUE(audit().IsHaveAltasImage("image/atlas/bag", "Sword"));
  EXPECT_FALSE(audit().IsHaveAltasImage("image/atlas/bag", "sword"));
  // Unlike bundle paths, the atlas name is not lowered before the lookup; an unknown atlas gives
  // false, not an error.
  EXPECT_FALSE(audit().IsHaveAltasImage("IMAGE/atlas/bag", "Sword"));
  EXPECT_FALSE(audit().IsHaveAltasImage("image/atlas/none", "hp"));
}

using ResAuditLuaTest = ClientLuaTest;

TEST_F(ResAuditLuaTest, AnAtlasLineWithoutSeparatorStopsTheReadingWithAnErrorToTheScript) {
  // This fixture does not derive from ResAuditTest, so the singleton has to be cleared here.
  ResAudit::clear();
  EXPECT_EQ(Show(R"(pcall(function() ResAudit.Instance:InitAltas("h\na;b\nbroken\nc;d") end))"), "false");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "InitAltas: line 3 of the atlas list has no \";\": broken"));
  EXPECT_TRUE(ResAudit::Instance().IsHaveAltasImage("a", "b")) << "the lines before it stay";
  EXPECT_FALSE(ResAudit::Instance().AltasDict.contains("c"));
}

}  // namespace
}  // namespace keel::test
