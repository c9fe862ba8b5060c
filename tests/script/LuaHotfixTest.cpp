/*
 * Joins hot-fix slots to Lua: hotfix.set puts a script function into a slot of a C++ class, and
 * later calls of that C++ function run the script instead. Arguments are converted for the script,
 * with the instance first for member functions, and the result is converted back to the slot's
 * result type; a script error or a failed conversion leaves the C++ call as an Error. Slots are
 * static while script functions belong to one Lua state, so the fixture clears the slots around
 * each test, and closing a state must empty those it filled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BridgeTest.h"
#include "engine/Node.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/HotfixRegistry.h"
#include "script/HotfixSlot.h"

namespace script::testing {
namespace {

// Starts without a script conversion; one test adds it while a slot that takes a Coin is already
// filled.
enum class Coin { Copper = 1, Gold = 3 };
// Never gets a script conversion, so a slot that returns it cannot take a script function.
struct Receipt {};

class Wallet {
 public:
  // The member is set before the hook runs, so a script can read and change self.coins.
  explicit Wallet(int coins) : coins(coins) { KEEL_HOTFIX_CTOR(Wallet, c_Hotfix0_ctor, coins); }

  int Spend(int amount) {
    KEEL_HOTFIX(Wallet, Hotfix0_Spend, amount);
    return coins -= amount;
  }
  std::string Describe() const {
    KEEL_HOTFIX(Wallet, Hotfix0_Describe);
    return std::to_string(coins) + " coins";
  }
  const std::string& Owner() const {
    KEEL_HOTFIX(Wallet, Hotfix0_Owner);
    return owner;
  }
  Receipt Pay() {
    KEEL_HOTFIX(Wallet, Hotfix0_Pay);
    return {};
  }
  int Worth(Coin coin) const {
    KEEL_HOTFIX(Wallet, Hotfix0_Worth, coin);
    return coins * static_cast<int>(coin);
  }
  // Both wallets are plain arguments here, with no instance ahead of them. The body prefers a when
  // the two are equal.
  static Wallet* Richest(Wallet* a, Wallet* b) {
    KEEL_HOTFIX_STATIC(Wallet, Hotfix0_Richest, a, b);
    return a->coins >= b->coins ? a : b;
  }
  static std::string Label(engine::Node* node) {
    KEEL_HOTFIX_STATIC(Wallet, Hotfix0_Label, node);
    return node->Name();
  }

  int coins;
  std::string owner = "nobody";

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(Wallet*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_Spend, int(Wallet*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_Describe, std::string(const Wallet*));
  KEEL_HOTFIX_SLOT(Hotfix0_Owner, const std::string&(const Wallet*));
  KEEL_HOTFIX_SLOT(Hotfix0_Pay, Receipt(Wallet*));
  KEEL_HOTFIX_SLOT(Hotfix0_Worth, int(const Wallet*, Coin));
  KEEL_HOTFIX_SLOT(Hotfix0_Richest, Wallet*(Wallet*, Wallet*));
  KEEL_HOTFIX_SLOT(Hotfix0_Label, std::string(engine::Node*));
};
KEEL_REGISTER_HOTFIX(Wallet, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(Wallet, Hotfix0_Spend);
KEEL_REGISTER_HOTFIX(Wallet, Hotfix0_Describe);
KEEL_REGISTER_HOTFIX(Wallet, Hotfix0_Owner);
KEEL_REGISTER_HOTFIX(Wallet, Hotfix0_Pay);
KEEL_REGISTER_HOTFIX(Wallet, Hotfix0_Worth);
KEEL_REGISTER_HOTFIX(Wallet, Hotfix0_Richest);
KEEL_REGISTER_HOTFIX(Wallet, Hotfix0_Label);

class LuaHotfixTest : public BridgeTest {
 protected:
  void SetUp() override {
    HotfixRegistry::Instance().ClearAll();
    RegisterEngineBindings(binder);
    // Binds just the members that scripts use. A slot needs no bound method: Richest and Label are
    // replaced below without one.
    Class<Wallet>(binder, "Wallet")
        .Constructor<int>()
        .Field("coins", &Wallet::coins)
        .Method("Spend", &Wallet::Spend)
        .Method("Describe", &Wallet::Describe);
    Open();
  }
  void TearDown() override { HotfixRegistry::Instance().ClearAll(); }
};

TEST_F(LuaHotfixTest, ScriptFunctionsReplaceMethodsAndGetTheInstanceFirst) {
  Run(R"lua(
    hotfix.set("Wallet", "__Hotfix0_Spend", function(self, amount)
      self.coins = self.coins - 2 * amount
      return self.coins
    end)
    hotfix.set("Wallet", "__Hotfix0_Describe", function(self) return "fixed: " .. self.coins end)
    hotfix.set("Wallet", "__Hotfix0_Richest", function(a, b) return b end)
    hotfix.set("Wallet", "__Hotfix0_Label", function(node) return node.name .. "!" end)
  )lua");
  auto wallet = std::make_shared<Wallet>(10);
  // The script takes twice the amount, 10 - 2 * 3 = 4, where the body would leave 7.
  EXPECT_EQ(wallet->Spend(3), 4);
  EXPECT_EQ(wallet->coins, 4);
  EXPECT_EQ(wallet->Describe(), "fixed: 4");
  // Through the binding: script -> C++ method -> its replacement in the script.
  EXPECT_EQ(Show("Wallet(10):Spend(1)"), "8");
  Wallet poor(1);
  Wallet rich(100);
  // The script returns b, the poorer wallet, where the body would pick rich. The pointer that
  // comes back is the C++ object itself, not a copy.
  EXPECT_EQ(Wallet::Richest(&rich, &poor), &poor);
  EXPECT_EQ(Wallet::Label(&world().CreateNode("purse")), "purse!");

  Run("hotfix.clear('Wallet', '__Hotfix0_Spend')");
  // The body works on what the script left behind: 4 - 3 = 1. Describe has a slot of its own and
  // stays replaced.
  EXPECT_EQ(wallet->Spend(3), 1);
  EXPECT_EQ(wallet->Describe(), "fixed: 1");
}

TEST_F(LuaHotfixTest, ScriptFunctionsExtendConstructors) {
  Run(R"lua(
    hotfix.set("Wallet", "_c__Hotfix0_ctor", function(self, coins)
      self.coins = self.coins + coins * 100
    end)
  )lua");
  // The constructor sets 5 and the hook adds 5 * 100. The next line shows the same for a wallet
  // made in C++: 2 + 200.
  EXPECT_EQ(Show("Wallet(5).coins"), "505");
  EXPECT_EQ(Wallet(2).coins, 202);
  Run("hotfix.clear('Wallet', '_c__Hotfix0_ctor')");
  EXPECT_EQ(Show("Wallet(5).coins"), "5");
}

TEST_F(LuaHotfixTest, BadHotfixRequestsAreLuaErrors) {
  struct Case {
    std::string chunk;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"hotfix.set('Purse', '__Hotfix0_Spend', print)",
       "error: test:1: hotfix.set: no hot-fix slots for class 'Purse'"},
      {"hotfix.set('Wallet', 'Hotfix0_Spend', print)",
       "error: test:1: hotfix.set: class 'Wallet' has no hot-fix slot 'Hotfix0_Spend'"},
      {"hotfix.set('Wallet', '__Hotfix0_Spend')",
       "error: test:1: bad argument #3 to 'hotfix.set' (function expected, got nil)"},
      {"hotfix.set('Wallet', '__Hotfix0_Spend', 5)",
       "error: test:1: bad argument #3 to 'hotfix.set' (function expected, got number)"},
      {"hotfix.set('Wallet', '__Hotfix0_Owner', print)",
       "error: test:1: hotfix.set: Wallet.__Hotfix0_Owner cannot take a script function (see the log)"},
      {"hotfix.set('Wallet', '__Hotfix0_Pay', print)",
       "error: test:1: hotfix.set: no script conversion for the result type script::testing::(anonymous "
       "namespace)::Receipt of Wallet.__Hotfix0_Pay"},
      {"hotfix.clear('Wallet', '__Hotfix9_Spend')",
       "error: test:1: hotfix.clear: class 'Wallet' has no hot-fix slot '__Hotfix9_Spend'"},
      {"hotfix.clear('Wallet')",
       "error: test:1: bad argument #2 to 'hotfix.clear' (string expected, got no value)"},
  };
  // Show takes an expression and these chunks are statements, so each is wrapped in a function
  // that is called at once.
  for (const Case& c : cases) EXPECT_EQ(Show("(function() " + c.chunk + " end)()"), c.shown) << c.chunk;
  // None of the refused requests may leave something in the slot.
  EXPECT_FALSE(Wallet::Hotfix0_Spend.IsFilled());
}

TEST_F(LuaHotfixTest, FailuresOfAReplacementReachTheHotfixedCaller) {
  // Level 0 keeps Lua from putting the position in front of the message, so the text can be
  // compared whole.
  Run(R"lua(
    hotfix.set("Wallet", "__Hotfix0_Spend", function(self, amount) error("no spending", 0) end)
    hotfix.set("Wallet", "__Hotfix0_Describe", function(self) return 42 end)
    hotfix.set("Wallet", "__Hotfix0_Worth", function(self, coin) return coin * 1000 end)
  )lua");
  Wallet wallet(10);
  try {
    wallet.Spend(1);
    ADD_FAILURE() << "the script error was lost";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "no spending");
    EXPECT_NE(e.Traceback().find("stack traceback:"), std::string::npos);
  }
  try {
    wallet.Describe();
    ADD_FAILURE() << "a number came back as a string";
  } catch (const Error& e) {
    // Lua itself turns numbers into strings freely, but a hot-fix result must already have the
    // right type.
    EXPECT_EQ(e.Message(), "hot-fix Wallet.__Hotfix0_Describe result: string expected, got number");
  }
  // Setting the function succeeded: a missing result conversion is refused by hotfix.set, as
  // Receipt shows, whereas a missing argument conversion appears only at the call.
  EXPECT_THROW(wallet.Worth(Coin::Gold), Error) << "Coin has no script conversion yet";
  // Takes effect for the slot that is already filled. Gold reaches the script as the number 3,
  // which gives 3 * 1000.
  binder.AddHotfixType<Coin>();
  EXPECT_EQ(wallet.Worth(Coin::Gold), 3000);
}

TEST_F(LuaHotfixTest, ClosingAStateClearsTheSlotsItFilled) {
  // A second state on the same binder. Both states write to the same static slots, so the last
  // hotfix.set wins.
  LuaState other(binder);
  Run("hotfix.set('Wallet', '__Hotfix0_Describe', function() return 'first' end)");
  Run("hotfix.set('Wallet', '__Hotfix0_Spend', function() return -1 end)");
  other.DoString("hotfix.set('Wallet', '__Hotfix0_Spend', function() return -2 end)", "=other");
  Wallet wallet(10);
  ASSERT_EQ(wallet.Spend(1), -2);

  // Must empty Describe, whose function dies with this state, but leave Spend, which now belongs
  // to the other one.
  lua->Close();
  EXPECT_FALSE(Wallet::Hotfix0_Describe.IsFilled());
  EXPECT_EQ(wallet.Describe(), "10 coins");
  EXPECT_EQ(wallet.Spend(1), -2) << "filled again by the other state, which is still open";
  other.Close();
  // The body runs, 10 - 1 = 9: the first state's replacement does not come back, and the script
  // versions never touched coins.
  EXPECT_EQ(wallet.Spend(1), 9);
}

}  // namespace
}  // namespace script::testing
