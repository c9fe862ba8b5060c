/*
 * Exercises the process-wide Messenger event table through Lua scripts and checks the outcome on
 * both sides. The fixture empties the table and runs a script that defines the helpers the tests
 * share: listener(name) builds a function that appends its name to the global calls, and withInt
 * is a one-argument delegate. A test adds, removes and broadcasts in Lua, then compares calls,
 * printed by Show, with the expected order and looks straight into Messenger::eventTable for what
 * is left. Because the table is static, the saved copy has to be taken before it is cleared and
 * put back when the fixture goes.
 */
#include "client/lua/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientLuaTest.h"

namespace keel::test {
namespace {

using base::LogLevel;

// The event table lives for the process: each test gets it empty and leaves it as it found it.
class SavedMessenger {
 public:
  // The copies are default member initializers, so they are taken before this body runs. Assigning
  // them after the clear() calls instead would save an empty table and lose what was there.
  SavedMessenger() {
    Messenger::eventTable.clear();
    Messenger::permanentMessages.clear();
  }
  ~SavedMessenger() {
    Messenger::eventTable = eventTable_;
    Messenger::permanentMessages = permanentMessages_;
  }
  SavedMessenger(const SavedMessenger&) = delete;
  SavedMessenger& operator=(const SavedMessenger&) = delete;

 private:
  std::vector<Messenger::Entry> eventTable_ = Messenger::eventTable;
  std::vector<SCRIPT_MESSENGERTYPE> permanentMessages_ = Messenger::permanentMessages;
};

class MessengerTest : public ClientLuaTest {
 protected:
  // The base fixture is already built here, so lua can run scripts, and saved_ has already emptied
  // the table. On the way out saved_ is destroyed before the base, so the table is restored while
  // the base fixture still stands.
  MessengerTest() {
    Run(R"lua(
      M, E = Messenger, Messenger.SCRIPT_MESSENGERTYPE
      calls = {}
      function listener(name) return function() calls[#calls + 1] = name end end
      -- A one-argument Callback<int> listener bound to a script table's method.
      receiver = {OnValue = function(self, value) calls[#calls + 1] = value end}
      withInt = ScriptHelper.CreateCallbackDelegate(receiver, "OnValue", {"int"})
    )lua");
  }

  // Returns 0 both for a missing entry and for an entry with an empty list. Use HasEntry where
  // that difference matters.
  std::size_t ListenersOf(SCRIPT_MESSENGERTYPE eventType) const {
    for (const Messenger::Entry& entry : Messenger::eventTable) {
      if (entry.eventType == eventType) return entry.listeners.size();
    }
    return 0;
  }
  bool HasEntry(SCRIPT_MESSENGERTYPE eventType) const {
    for (const Messenger::Entry& entry : Messenger::eventTable) {
      if (entry.eventType == eventType) return true;
    }
    return false;
  }

 private:
  SavedMessenger saved_;
};

TEST_F(MessengerTest, TheSameHandlerAddedTwiceIsCalledTwiceAndRemovedOneAtATime) {
  Run(R"lua(
    f = listener("f")
    M.AddListener(E.GAME_START, f)
    M.AddListener(E.GAME_START, f)
    M.Broadcast(E.GAME_START)
    M.RemoveListener(E.GAME_START, f)
    M.Broadcast(E.GAME_START)
  )lua");
  // Two calls come from the first broadcast and one from the second, since a removal takes away a
  // single registration.
  EXPECT_EQ(Show("calls"), R"({[1]="f",[2]="f",[3]="f"})");
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::GAME_START), 1u);

  // A function of the same body is another handler.
  Run("M.RemoveListener(E.GAME_START, listener('f'))");
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::GAME_START), 1u);

  // The first removal takes the last registration and its entry, the second finds nothing and
  // raises no error, and the broadcast then reaches nobody, so the count of calls stays at 3.
  Run("M.RemoveListener(E.GAME_START, f); M.RemoveListener(E.GAME_START, f); M.Broadcast(E.GAME_START)");
  EXPECT_FALSE(HasEntry(SCRIPT_MESSENGERTYPE::GAME_START)) << "the entry goes with its last listener";
  EXPECT_EQ(Show("#calls"), "3");
}

// Equality of delegates goes by target and method, not by delegate object. The first removal
// passes a new table holding the very same function and still fails to match, while a fresh
// delegate on receiver matches.
TEST_F(MessengerTest, ADelegateMadeAgainForTheSameMethodIsTheSameHandler) {
  Run(R"lua(
    M.AddListener(E.UPDATE_FINISH, ScriptHelper.CreateCallbackDelegate(receiver, "OnValue"))
    M.RemoveListener(E.UPDATE_FINISH, ScriptHelper.CreateCallbackDelegate({OnValue = receiver.OnValue}, "OnValue"))
  )lua");
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::UPDATE_FINISH), 1u) << "another target is another handler";
  Run(R"lua(M.RemoveListener(E.UPDATE_FINISH, ScriptHelper.CreateCallbackDelegate(receiver, "OnValue")))lua");
  EXPECT_FALSE(HasEntry(SCRIPT_MESSENGERTYPE::UPDATE_FINISH));
}

// The table outlives the Lua state, so a broadcast from C++ can meet listeners whose state is
// closed. Such a call logs an error instead of failing, and the listener stays registered.
TEST_F(MessengerTest, ListenersOfAClosedStateAreLoggedNoOps) {
  Run("M.AddListener(E.GAME_RESTART, listener('old'))");
  lua->Close();
  Messenger::Broadcast(SCRIPT_MESSENGERTYPE::GAME_RESTART);
  EXPECT_TRUE(Logged(LogLevel::Error, "call of a Lua function"));
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::GAME_RESTART), 1u)
      << "the scripts clean the table up themselves";
}

TEST_F(MessengerTest, ListenersAreCalledInTheOrderTheyWereAdded) {
  Run(R"lua(
    for _, name in ipairs({"a", "b", "c"}) do M.AddListener(E.SCENE_LOAD, listener(name)) end
    M.Broadcast(E.SCENE_LOAD)
    M.Broadcast(E.UPDATE_CHECK)
  )lua");
  EXPECT_EQ(Show("calls"), R"({[1]="a",[2]="b",[3]="c"})");
}

// Marking must come before Cleanup, which drops the two unmarked events. Broadcasting those
// afterwards is not an error, it simply adds nothing to calls.
TEST_F(MessengerTest, CleanupKeepsOnlyThePermanentEvents) {
  Run(R"lua(
    M.AddListener(E.GAME_START, listener("start"))
    M.AddListener(E.UPDATE_CHECK, listener("check"))
    M.AddListener(E.QUIT_GAME, listener("quit"))
    M.MarkAsPermanent(E.GAME_START)
    M.Cleanup()
    M.Broadcast(E.UPDATE_CHECK)
    M.Broadcast(E.QUIT_GAME)
    M.Broadcast(E.GAME_START)
  )lua");
  EXPECT_EQ(Show("calls"), R"({[1]="start"})");
  // This has to be an ASSERT because the next line indexes element 0.
  ASSERT_EQ(Messenger::eventTable.size(), 1u);
  EXPECT_EQ(Messenger::eventTable[0].eventType, SCRIPT_MESSENGERTYPE::GAME_START);
}

TEST_F(MessengerTest, BroadcastingToListenersWithArgumentsFails) {
  struct Case {
    const char* event;
    const char* message;
  };
  // A value outside the enumeration, such as 4321, is accepted as an event and shows up in
  // messages as its number instead of a name.
  const std::vector<Case> cases = {
      {"E.GAME_START", R"("Messenger.Broadcast: Broadcasting message \"GAME_START\" but listeners have a )"
                       R"(different signature than the broadcaster.")"},
      {"4321", R"("Messenger.Broadcast: Broadcasting message \"4321\" but listeners have a different )"
               R"(signature than the broadcaster.")"},
  };
  for (const Case& c : cases) {
    Run(std::string("M.AddListener(") + c.event + ", withInt)");
    // pcall returns false and then the message, so select(2, ...) leaves the message alone. Show
    // quotes and escapes strings, hence the escaped quotes in the expected text.
    EXPECT_EQ(Show(std::string("select(2, pcall(M.Broadcast, ") + c.event + "))"), c.message);
  }
  EXPECT_EQ(Show("calls"), "{}");
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::GAME_START), 1u);
}

// The first listener fixes the signature of the event. Adding another signature raises an error
// and changes nothing, whereas removing one is silent.
TEST_F(MessengerTest, AListenerOfAnotherSignatureIsRefused) {
  Run("M.AddListener(E.LOADLUA_FINISH, listener('plain'))");
  EXPECT_EQ(
      Show("select(2, pcall(M.AddListener, E.LOADLUA_FINISH, withInt))"),
      R"("Messenger.AddListener: Attempting to add listener with inconsistent signature for event type )"
      R"(LOADLUA_FINISH. Current listeners have type Callback and listener being added has type )"
      R"(Callback<int>")");
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::LOADLUA_FINISH), 1u);

  // Removing a handler of another type finds nothing.
  Run("M.RemoveListener(E.LOADLUA_FINISH, withInt)");
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::LOADLUA_FINISH), 1u);
}

// In the first broadcast, a removes itself and b, yet b is still called, and the listener added by
// c has to wait. That leaves c and one late listener, so the second broadcast records c and late.
// The further late listener that c adds during it is again not called.
TEST_F(MessengerTest, ABroadcastCallsTheListenersPresentWhenItBegan) {
  Run(R"lua(
    function a() calls[#calls + 1] = "a"; M.RemoveListener(E.TEST, a); M.RemoveListener(E.TEST, b) end
    b = listener("b")
    function c() calls[#calls + 1] = "c"; M.AddListener(E.TEST, listener("late")) end
    M.AddListener(E.TEST, a)
    M.AddListener(E.TEST, b)
    M.AddListener(E.TEST, c)
    M.Broadcast(E.TEST)
  )lua");
  EXPECT_EQ(Show("calls"), R"({[1]="a",[2]="b",[3]="c"})");
  Run("calls = {}; M.Broadcast(E.TEST)");
  EXPECT_EQ(Show("calls"), R"({[1]="c",[2]="late"})");
}

// The error travels out of Broadcast to the script that called it, and the listeners after the
// failing one are skipped, so calls stays empty.
TEST_F(MessengerTest, AListenerErrorEndsTheBroadcastAtTheCaller) {
  Run(R"lua(
    M.AddListener(E.GAME_RESTART, function() error("listener broke") end)
    M.AddListener(E.GAME_RESTART, listener("after"))
  )lua");
  EXPECT_EQ(Show("select(2, pcall(M.Broadcast, E.GAME_RESTART)):match('listener broke') ~= nil"), "true");
  EXPECT_EQ(Show("calls"), "{}");
}

// Both listeners of the named event go at once without being passed in. The call for INIT_SDK,
// which has no entry, shows that a missing event is harmless, and GMAE_RESET keeps its listener.
TEST_F(MessengerTest, RemovedUIMgrOnBroadDropsAllListenersOfTheEvent) {
  Run(R"lua(
    M.AddListener(E.SCEBE_SETBG, listener("x"))
    M.AddListener(E.SCEBE_SETBG, listener("y"))
    M.AddListener(E.GMAE_RESET, listener("z"))
    M.RemovedUIMgrOnBroad(E.SCEBE_SETBG)
    M.RemovedUIMgrOnBroad(E.INIT_SDK)
    M.Broadcast(E.SCEBE_SETBG)
  )lua");
  EXPECT_FALSE(HasEntry(SCRIPT_MESSENGERTYPE::SCEBE_SETBG));
  EXPECT_EQ(ListenersOf(SCRIPT_MESSENGERTYPE::GMAE_RESET), 1u);
  EXPECT_EQ(Show("calls"), "{}");
}

TEST_F(MessengerTest, PrintEventTableLogsOneLinePerEvent) {
  Run(R"lua(
    M.AddListener(E.VERSION_INIT, listener("v"))
    M.AddListener(E.NET_CALLBACK_HOST, withInt)
    M.PrintEventTable()
  )lua");
  const std::vector<std::string> expected = {
      "\t\t\t=== MESSENGER PrintEventTable ===", "\t\t\tVERSION_INIT\t\tCallback",
      "\t\t\tNET_CALLBACK_HOST\t\tCallback<int>", "\n"};
  std::vector<std::string> logged;
  // Filtering by level keeps entries of other levels out of an exact comparison, which covers the
  // heading, the events in the order they were added and the closing newline entry.
  for (const auto& entry : log().Entries()) {
    if (entry.level == LogLevel::Info) logged.push_back(entry.text);
  }
  EXPECT_EQ(logged, expected);
}

TEST_F(MessengerTest, EventsAreNamedByTheEnumeration) {
  // These numbers are what scripts see, so renumbering the enumeration breaks this test.
  EXPECT_EQ(Show("{E.NONE, E.GAME_LOGIN_SUCESS, E.BROCASTTOLUA_LUABROCAST, E.QUIT_GAME}"),
            "{[1]=-1,[2]=11,[3]=106,[4]=9999}");
  EXPECT_EQ(Messenger::EventName(SCRIPT_MESSENGERTYPE::MOVE_TABLE_OUT), "MOVE_TABLE_OUT");
  EXPECT_EQ(Show("select(2, pcall(M.AddListener, E.TEST, nil))"),
            R"("Messenger.AddListener: a listener is required")");
}

}  // namespace
}  // namespace keel::test
