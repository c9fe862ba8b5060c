/*
 * Checks that hooks set on named slots of ResAudit and BundlePathUtil replace the results of the
 * methods behind them, with one parameterised case per slot.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "client/resources/BundlePathUtil.h"
#include "client/resources/ResAudit.h"

namespace keel::test {
namespace {

// A case gives the class, the slot, the value expected from the hooked call and the call itself.
// "x_fixed" could not come from GetPath itself, which returns "res/a" with or without the prefix
// "x_".
INSTANTIATE_TEST_SUITE_P(
    ResourcesSlots, HotfixHookTest,
    ::testing::Values(HookCase{"ResAudit", "__Hotfix0_GetPath", std::string("x_fixed"),
                               Returns<std::string>([] { return ResAudit::Instance().GetPath("res/a"); })},
                      HookCase{"ResAudit", "__Hotfix0_IsHaveBundle", true,
                               Returns<bool>([] { return ResAudit::Instance().IsHaveBundle("res/a"); })},
                      HookCase{"BundlePathUtil", "__Hotfix0_GetUIPath", std::string("fixed.ui"),
                               Returns<std::string>([] { return BundlePathUtil::GetUIPath("bag"); })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
