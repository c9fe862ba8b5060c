/*
 * Exercises hot-fix slots: static members that can each hold a replacement for one function. A
 * macro in the function consults its slot; if filled, the replacement's result is returned and the
 * rest of the body is skipped, otherwise the body runs. Constructors differ, running their body
 * first and the slot after it. Registration enters each slot in a process-wide registry under a
 * class name and a slot name, by which it can be found, listed, cleared or given a type-erased
 * filler. Because slots are static, a fill outlives the objects it affects, so the fixture empties
 * them around each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "base/Log.h"
#include "script/HotfixRegistry.h"
#include "script/HotfixSlot.h"

namespace {

using script::HotfixFiller;
using script::HotfixRegistry;

class Util {
 public:
  // A static function has no instance, so its slot takes just the function's own parameters. Empty
  // slot: "42" gives 42 / 2 = 21.
  static int StringToHalf(const std::string& str) {
    // Has to come before the body's work: a filled slot returns from here, and std::stoi never
    // sees the string.
    KEEL_HOTFIX_STATIC(Util, Hotfix0_StringToHalf, str);
    return std::stoi(str) / 2;
  }
  KEEL_HOTFIX_SLOT(Hotfix0_StringToHalf, int(const std::string&));
};
// Enters the slot in the registry as __Hotfix0_StringToHalf of class Util, a spelling that differs
// from the member's name.
KEEL_REGISTER_HOTFIX(Util, Hotfix0_StringToHalf);

class GameLogic {
 public:
  // The hook stands last, so a replacement adds to the constructor and cannot skip it: the members
  // and the first event are already in place when it runs. The level passed on is the parameter,
  // which hides the member of that name here.
  explicit GameLogic(int level) : level(level) {
    events.push_back("ctor body");
    KEEL_HOTFIX_CTOR(GameLogic, c_Hotfix0_ctor, level);
  }

  void GameStart() {
    KEEL_HOTFIX(GameLogic, Hotfix0_GameStart);
    events.push_back("GameStart body");
  }
  int Score(int bonus) const {
    KEEL_HOTFIX(GameLogic, Hotfix0_Score, bonus);
    return level * 10 + bonus;
  }
  // Each overload needs a slot of its own; the number in the slot name, 0 or 1, tells them apart.
  int Score(int bonus, int multiplier) const {
    KEEL_HOTFIX(GameLogic, Hotfix1_Score, bonus, multiplier);
    return (level * 10 + bonus) * multiplier;
  }
  // Returns a reference, so its slot does too. That rules out a type-erased filler, as a later
  // test shows.
  const std::string& Title() const {
    KEEL_HOTFIX(GameLogic, Hotfix0_Title);
    return title;
  }

  int level;
  std::string title = "level";
  std::vector<std::string> events;

  // For member functions the slot's signature begins with the instance pointer, which is const
  // where the method is const; the constructor's slot returns void.
  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(GameLogic*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_GameStart, void(GameLogic*));
  KEEL_HOTFIX_SLOT(Hotfix0_Score, int(const GameLogic*, int));
  KEEL_HOTFIX_SLOT(Hotfix1_Score, int(const GameLogic*, int, int));
  KEEL_HOTFIX_SLOT(Hotfix0_Title, const std::string&(const GameLogic*));
};
KEEL_REGISTER_HOTFIX(GameLogic, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_GameStart);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_Score);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix1_Score);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_Title);

// Every slot starts and ends each test empty, whatever the test filled.
class HotfixTest : public testing::Test {
 protected:
  // Clearing happens before the sink is added, and in TearDown after it is removed, so anything it
  // logs stays out of the captured log. The test that expects exactly one warning relies on this.
  void SetUp() override {
    HotfixRegistry::Instance().ClearAll();
    base::Log::AddSink(log);
  }
  void TearDown() override {
    base::Log::RemoveSink(log);
    HotfixRegistry::Instance().ClearAll();
  }

  std::shared_ptr<base::CaptureLogSink> log = std::make_shared<base::CaptureLogSink>();
};

TEST_F(HotfixTest, EmptySlotsRunTheBodies) {
  GameLogic game(3);
  game.GameStart();
  EXPECT_EQ(game.events, (std::vector<std::string>{"ctor body", "GameStart body"}));
  // Level 3 and bonus 4 give 3 * 10 + 4 = 34; the second overload doubles that to 68.
  EXPECT_EQ(game.Score(4), 34);
  EXPECT_EQ(game.Score(4, 2), 68);
  EXPECT_EQ(Util::StringToHalf("42"), 21);
}

TEST_F(HotfixTest, FilledSlotReplacesTheResultAndGetsTheInstanceFirst) {
  const GameLogic* seen = nullptr;
  // The lambda refers to a local of this test, so it must not be called once the test ends;
  // TearDown empties the slot before another test can reach it.
  GameLogic::Hotfix0_Score.Fill([&](const GameLogic* self, int bonus) {
    seen = self;
    return self->level * 100 + bonus;
  });
  GameLogic::Hotfix1_Score.Fill(
      [](const GameLogic*, int bonus, int multiplier) { return bonus - multiplier; });
  Util::Hotfix0_StringToHalf.Fill([](const std::string& str) { return static_cast<int>(str.size()); });

  const GameLogic game(3);
  // 3 * 100 + 4 = 304, where the body would give 34. The other two are 4 - 2 and the length of
  // "42", both 2.
  EXPECT_EQ(game.Score(4), 304);
  EXPECT_EQ(seen, &game);
  EXPECT_EQ(game.Score(4, 2), 2);
  EXPECT_EQ(Util::StringToHalf("42"), 2);
}

TEST_F(HotfixTest, FilledVoidSlotSkipsTheBody) {
  GameLogic::Hotfix0_GameStart.Fill([](GameLogic* self) { self->events.push_back("GameStart fix"); });
  GameLogic game(1);
  game.GameStart();
  EXPECT_EQ(game.events, (std::vector<std::string>{"ctor body", "GameStart fix"}));
}

TEST_F(HotfixTest, ConstructorRunsItsBodyThenItsHook) {
  std::vector<std::string> seenAtHook;
  int seenLevel = 0;
  GameLogic::c_Hotfix0_ctor.Fill([&](GameLogic* self, int level) {
    // Copies the events as the hook finds them, which proves that the body ran first.
    seenAtHook = self->events;
    seenLevel = level;
    self->events.push_back("ctor fix");
  });
  GameLogic game(7);
  EXPECT_EQ(seenAtHook, (std::vector<std::string>{"ctor body"}));
  EXPECT_EQ(seenLevel, 7);
  EXPECT_EQ(game.events, (std::vector<std::string>{"ctor body", "ctor fix"}));
}

TEST_F(HotfixTest, ClearingRestoresTheBody) {
  GameLogic::Hotfix0_Score.Fill([](const GameLogic*, int) { return -1; });
  GameLogic::Hotfix1_Score.Fill([](const GameLogic*, int, int) { return -2; });
  const GameLogic game(3);
  ASSERT_EQ(game.Score(4), -1);

  // Clears through the slot itself; the other overload keeps its replacement, hence -2 below.
  GameLogic::Hotfix0_Score.Clear();
  EXPECT_FALSE(GameLogic::Hotfix0_Score.IsFilled());
  EXPECT_EQ(game.Score(4), 34);
  EXPECT_EQ(game.Score(4, 2), -2);

  // Clears by name through the registry, with the registered spelling and not the C++ one.
  EXPECT_TRUE(HotfixRegistry::Instance().Clear("GameLogic", "__Hotfix1_Score"));
  EXPECT_EQ(game.Score(4, 2), 68);

  GameLogic::Hotfix0_Score.Fill([](const GameLogic*, int) { return -1; });
  Util::Hotfix0_StringToHalf.Fill([](const std::string&) { return -3; });
  HotfixRegistry::Instance().ClearAll();
  EXPECT_EQ(game.Score(4), 34);
  EXPECT_EQ(Util::StringToHalf("42"), 21);

  GameLogic::Hotfix0_Score.Fill([](const GameLogic*, int) { return -1; });
  // Filling with an empty Replacement counts as clearing, so the body runs again and no empty
  // function is called.
  GameLogic::Hotfix0_Score.Fill(decltype(GameLogic::Hotfix0_Score)::Replacement());
  EXPECT_EQ(game.Score(4), 34);
}

TEST_F(HotfixTest, ReplacementMayClearItsOwnSlotWhileRunning) {
  // A capture on the heap, so that freeing the replacement under its own feet shows up as a fault.
  const std::string reply(64, 'x');
  // The lambda reads its own captured string after clearing the slot that holds it, so the
  // replacement must stay alive until the running call returns. That call gives 64, the length of
  // the string; the next finds the slot empty and gives 34.
  GameLogic::Hotfix0_Score.Fill([reply](const GameLogic*, int) {
    GameLogic::Hotfix0_Score.Clear();
    return static_cast<int>(reply.size());
  });
  const GameLogic game(3);
  EXPECT_EQ(game.Score(4), 64);
  EXPECT_EQ(game.Score(4), 34);
}

TEST_F(HotfixTest, SlotsAreFoundByClassAndRegisteredName) {
  struct Case {
    std::string className, slotName;
    // Null means that the lookup must fail.
    const script::HotfixSlotBase* slot;
  };
  const std::vector<Case> cases = {
      {"GameLogic", "__Hotfix0_GameStart", &GameLogic::Hotfix0_GameStart},
      {"GameLogic", "__Hotfix1_Score", &GameLogic::Hotfix1_Score},
      {"GameLogic", "_c__Hotfix0_ctor", &GameLogic::c_Hotfix0_ctor},
      {"Util", "__Hotfix0_StringToHalf", &Util::Hotfix0_StringToHalf},
      // The C++ spellings are not the registered ones.
      {"GameLogic", "Hotfix0_GameStart", nullptr},
      {"GameLogic", "c_Hotfix0_ctor", nullptr},
      {"GameLogic", "__Hotfix2_Score", nullptr},
      {"Util", "__Hotfix0_GameStart", nullptr},
      {"NoSuchClass", "__Hotfix0_GameStart", nullptr},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    // Compares addresses, so the registry has to return the very static member and not a copy.
    EXPECT_EQ(HotfixRegistry::Instance().Find(c.className, c.slotName), c.slot)
        << c.className << "." << c.slotName;
  }
  EXPECT_EQ(GameLogic::c_Hotfix0_ctor.ClassName(), "GameLogic");
  EXPECT_EQ(GameLogic::c_Hotfix0_ctor.SlotName(), "_c__Hotfix0_ctor");
}

TEST_F(HotfixTest, ListsClassesAndTheirSlots) {
  const std::vector<std::string_view> classes = HotfixRegistry::Instance().Classes();
  EXPECT_NE(std::find(classes.begin(), classes.end(), "GameLogic"), classes.end());
  EXPECT_NE(std::find(classes.begin(), classes.end(), "Util"), classes.end());
  EXPECT_TRUE(std::is_sorted(classes.begin(), classes.end()));
  // The names come back sorted by character: the digit after Hotfix decides before the method name
  // does, and _c__ comes last because '_' sorts below 'c'.
  EXPECT_EQ(HotfixRegistry::Instance().Slots("GameLogic"),
            (std::vector<std::string_view>{"__Hotfix0_GameStart", "__Hotfix0_Score", "__Hotfix0_Title",
                                           "__Hotfix1_Score", "_c__Hotfix0_ctor"}));
  EXPECT_TRUE(HotfixRegistry::Instance().Slots("NoSuchClass").empty());
}

TEST_F(HotfixTest, UnknownOrDuplicateNamesFailAndAreLogged) {
  // The C++ spelling, without the two leading underscores, is unknown to the registry.
  EXPECT_FALSE(HotfixRegistry::Instance().Clear("GameLogic", "Hotfix0_Score"));
  EXPECT_TRUE(log->Contains(base::LogLevel::Warning, "GameLogic.Hotfix0_Score"));

  // A second slot under names already taken leaves the first one registered.
  static constinit script::HotfixSlot<void(GameLogic*)> impostor{"GameLogic", "__Hotfix0_GameStart"};
  // The clash is reported by the return value and in the log, and Find still returns the slot that
  // came first.
  EXPECT_FALSE(HotfixRegistry::Instance().Register(impostor));
  EXPECT_TRUE(log->Contains(base::LogLevel::Error, "GameLogic.__Hotfix0_GameStart"));
  EXPECT_EQ(HotfixRegistry::Instance().Find("GameLogic", "__Hotfix0_GameStart"),
            &GameLogic::Hotfix0_GameStart);
}

// Stands in for a script function: records what it was called with and answers with a set value.
class RecordingFiller : public HotfixFiller {
 public:
  explicit RecordingFiller(std::any answer) : answer_(std::move(answer)) {}
  // The span only views the caller's values, so they are copied out to be examined after the call.
  // The answer is returned as a copy too, so one filler can answer many calls.
  std::any Call(std::span<std::any> arguments) override {
    calls.emplace_back(arguments.begin(), arguments.end());
    return answer_;
  }
  std::vector<std::vector<std::any>> calls;

 private:
  std::any answer_;
};

TEST_F(HotfixTest, TypeErasedFillerGetsArgumentsAsValuesAndAnswers) {
  HotfixRegistry& registry = HotfixRegistry::Instance();
  auto scoreFiller = std::make_shared<RecordingFiller>(std::any(99));
  auto halfFiller = std::make_shared<RecordingFiller>(std::any(5));
  // A void function needs no result, so an empty any will do as its answer.
  auto startFiller = std::make_shared<RecordingFiller>(std::any());
  script::HotfixSlotBase* score = registry.Find("GameLogic", "__Hotfix1_Score");
  ASSERT_NE(score, nullptr);
  // Tells whoever supplies a filler which type the answer has to hold.
  EXPECT_EQ(score->ResultType(), std::type_index(typeid(int)));
  ASSERT_TRUE(score->Fill(scoreFiller));
  ASSERT_TRUE(registry.Find("Util", "__Hotfix0_StringToHalf")->Fill(halfFiller));
  ASSERT_TRUE(registry.Find("GameLogic", "__Hotfix0_GameStart")->Fill(startFiller));
  EXPECT_EQ(registry.Find("GameLogic", "__Hotfix0_GameStart")->ResultType(), std::type_index(typeid(void)));

  GameLogic game(3);
  EXPECT_EQ(game.Score(4, 2), 99);
  ASSERT_EQ(scoreFiller->calls.size(), 1u);
  const std::vector<std::any>& arguments = scoreFiller->calls[0];
  // The instance and the two parameters make three.
  ASSERT_EQ(arguments.size(), 3u);
  // any_cast wants the exact type: Score is const, so the instance travels as const GameLogic*,
  // and asking for GameLogic* would throw.
  EXPECT_EQ(std::any_cast<const GameLogic*>(arguments[0]), &game);
  EXPECT_EQ(std::any_cast<int>(arguments[1]), 4);
  EXPECT_EQ(std::any_cast<int>(arguments[2]), 2);

  EXPECT_EQ(Util::StringToHalf("42"), 5);
  ASSERT_EQ(halfFiller->calls.size(), 1u);
  // The const std::string& parameter arrives as a std::string value, so the record does not depend
  // on the caller's string.
  EXPECT_EQ(std::any_cast<std::string>(halfFiller->calls[0].at(0)), "42");

  game.GameStart();
  // The body is skipped although the filler did nothing but record the call.
  EXPECT_EQ(game.events, (std::vector<std::string>{"ctor body"}));
  EXPECT_EQ(startFiller->calls.size(), 1u);
}

TEST_F(HotfixTest, TypeErasedFillerWithTheWrongResultTypeThrows) {
  // The slot returns int and does not convert: a string holding "99" fails the cast, and the
  // exception reaches the caller of Score.
  ASSERT_TRUE(GameLogic::Hotfix0_Score.Fill(std::make_shared<RecordingFiller>(std::any(std::string("99")))));
  const GameLogic game(3);
  EXPECT_THROW(game.Score(4), std::bad_any_cast);
  // An empty any is just as wrong for a function that returns a value.
  ASSERT_TRUE(GameLogic::Hotfix0_Score.Fill(std::make_shared<RecordingFiller>(std::any())));
  EXPECT_THROW(game.Score(4), std::bad_any_cast);
}

TEST_F(HotfixTest, SlotsThatCannotTakeATypeErasedFillerRefuseIt) {
  script::HotfixSlotBase& title = GameLogic::Hotfix0_Title;
  // The result is a reference, while a filler answers with a value that gives it nothing lasting
  // to refer to.
  EXPECT_FALSE(title.Fill(std::make_shared<RecordingFiller>(std::any(std::string("fixed")))));
  EXPECT_FALSE(title.IsFilled());
  EXPECT_TRUE(log->Contains(base::LogLevel::Error, "GameLogic.__Hotfix0_Title"));

  script::HotfixSlotBase& score = GameLogic::Hotfix0_Score;
  GameLogic::Hotfix0_Score.Fill([](const GameLogic*, int) { return -1; });
  // A null filler is refused and the earlier replacement stays, unlike an empty Replacement, which
  // clears the slot.
  EXPECT_FALSE(score.Fill(std::shared_ptr<HotfixFiller>()));
  EXPECT_EQ(GameLogic(3).Score(4), -1);

  // The typed path still fills a slot whose result is a reference.
  const std::string fixed = "fixed";
  // Without the explicit return type the lambda would return a copy of the string. The address
  // comparison below shows that the reference passes through intact.
  GameLogic::Hotfix0_Title.Fill([&](const GameLogic*) -> const std::string& { return fixed; });
  EXPECT_EQ(&GameLogic(3).Title(), &fixed);
}

// The one Lua state is not thread-safe: a filled slot reached from another thread runs the body there.
TEST_F(HotfixTest, FilledSlotReachedOffTheMainThreadRunsTheBodyAndIsLoggedOnce) {
  int replacementCalls = 0;
  // Returns its own call count, so the 1 in the last check means that neither call from the worker
  // reached it.
  GameLogic::Hotfix0_Score.Fill([&](const GameLogic*, int) { return ++replacementCalls; });
  const GameLogic game(3);
  std::vector<int> offThread;
  std::thread worker([&] {
    offThread.push_back(game.Score(4));
    offThread.push_back(game.Score(5));
  });
  // Joining first makes the worker's writes to offThread visible here and ends its use of the
  // locals.
  worker.join();

  // Both calls ran the body: 30 + 4 and 30 + 5. Two calls from the worker leave a single warning,
  // so a busy thread does not flood the log.
  EXPECT_EQ(offThread, (std::vector<int>{34, 35}));
  EXPECT_EQ(replacementCalls, 0);
  EXPECT_EQ(log->Count(base::LogLevel::Warning), 1u);
  EXPECT_TRUE(log->Contains(base::LogLevel::Warning, "GameLogic.__Hotfix0_Score: reached from a thread"));
  EXPECT_EQ(game.Score(4), 1);  // the main thread still gets the replacement
}

}  // namespace
