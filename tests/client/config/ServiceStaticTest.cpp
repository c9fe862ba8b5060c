/*
 * Checks the text dictionary and login fields that ServiceStatic keeps in static storage: what
 * SetValue stores, what GetValue returns for an unknown key, and what Clear resets.
 */
#include "client/config/ServiceStatic.h"

#include <gtest/gtest.h>

#include "ClientStatics.h"

namespace keel::test {
namespace {

using ServiceStaticTest = ClientTest;

TEST_F(ServiceStaticTest, KeepsTextsUnderNonEmptyKeys) {
  ServiceStatic::SetValue("account", "first");
  ServiceStatic::SetValue("account", "second");
  // An absent or empty key stores nothing, so the map compared below holds just the second text
  // under account.
  ServiceStatic::SetValue(std::nullopt, "ignored");
  ServiceStatic::SetValue("", "ignored");
  EXPECT_EQ(ServiceStatic::dict, (std::map<std::string, std::string, std::less<>>{{"account", "second"}}));
  EXPECT_EQ(ServiceStatic::GetValue("account"), "second");
  // A lookup that finds nothing gives an empty text instead of failing.
  EXPECT_EQ(ServiceStatic::GetValue("absent"), "");
  EXPECT_EQ(ServiceStatic::GetValue(""), "");
  EXPECT_EQ(ServiceStatic::GetValue(std::nullopt), "");
}

TEST_F(ServiceStaticTest, ClearEmptiesEverything) {
  ServiceStatic::SkipLogin = true;
  ServiceStatic::AccountJson = "{}";
  ServiceStatic::ChangeServerJson = "{}";
  ServiceStatic::SetValue("k", "v");
  ServiceStatic::Clear();
  EXPECT_FALSE(ServiceStatic::SkipLogin);
  EXPECT_EQ(ServiceStatic::AccountJson, "");
  EXPECT_EQ(ServiceStatic::ChangeServerJson, "");
  EXPECT_TRUE(ServiceStatic::dict.empty());
}

}  // namespace
}  // namespace keel::test
