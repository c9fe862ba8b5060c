/*
 * Exercises the loading screen that reads the two table packs, takes the chunk layer off the
 * modules in batches of at most 100 and shows its progress meanwhile. Tests open a script state
 * first, write the packs if they need them, then call Open and step frames until IsFinishLoading.
 * What the screen did is read from its counters, its widgets and the dictionaries of the GameLua
 * singleton, which the fixture clears before and after each test.
 */
#include "client/boot/UILuaLoading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ClientFiles.h"
#include "ScriptHost.h"
#include "base/Culture.h"
#include "client/lua/GameLua.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

// The loading screen as the main scene holds it, and a script host with a state open.
class UILuaLoadingTest : public ClientFilesTest {
 protected:
  UILuaLoadingTest() {
    ClientBinder();
    // The singleton outlives a test, so modules or a Lua state left by an earlier one would
    // otherwise end up in this test's counts.
    Single<GameLua>::clear();
    engine::Node& screen = world().CreateRectNode("Loading");
    screen.SetActive(false);  // fields first, then the wake, as a scene file builds it
    root = &world().CreateRectNode("Root", &screen);
    root->SetActive(false);
    engine::Node& version = world().CreateRectNode("Version", &screen);
    // Like Root, off at first, so that a test can see Open switch it on.
    version.SetActive(false);
    loading = screen.AddComponent<UILuaLoading>();
    loading->UIRoot = root;
    loading->TextProg = world().CreateRectNode("Caption", root).AddComponent<engine::Text>();
    loading->Slider = world().CreateRectNode("Bar", root).AddComponent<engine::Image>();
    loading->VerText = version.AddComponent<engine::Text>();
    screen.SetActive(true);
  }
  ~UILuaLoadingTest() override { Single<GameLua>::clear(); }

  // Puts the Lua pack into the host before the screen opens. The modules in leftOver are still
  // there when loading starts and count towards totalLuaCount, whereas FixHost/FixHost and main do
  // not: the case without table modules expects a total of 0.
  void OpenState(const Modules& leftOver = {}) {
    Modules modules = leftOver;
    modules.emplace("FixHost/FixHost", "");
    modules.emplace("main", "main = {}");
    GameLua& host = GameLua::Instance();
    ASSERT_TRUE(host.InputBytes(PackOf(modules), true));
    host.Init();
    ASSERT_NE(host.GetLuaEnv(), nullptr);
  }
  // The modules in tables are the ones the screen readies and counts. Those in split come from the
  // second pack and stay out of the count.
  void WriteTables(const Modules& tables, const Modules& split = {{"Table/Split", "return {}"}}) {
    package.Write("res/table/cn.res", base::ToString(PackOf(tables, true)));
    package.Write("res/table/split_cn.res", base::ToString(PackOf(split, true)));
  }
  // True while the module still has its chunk layer.
  bool Enciphered(const std::string& name) { return GameLua::Instance().lua_encrypt_dict.at(name); }

  engine::Node* root = nullptr;
  UILuaLoading* loading = nullptr;
};

Modules Tables(int count) {
  Modules modules;
  for (int i = 0; i < count; ++i) modules.emplace("Table/T" + std::to_string(i), "return {}");
  return modules;
}

// One module count, and the progress the screen shows frame after frame while it takes the chunk layer off.
struct ProgressCase {
  const char* name;
  int modules;
  std::vector<float> batches;  // after each batch of at most 100 modules, one frame apart
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << c.name;
}

class TablePackProgressTest : public UILuaLoadingTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(TablePackProgressTest, ShowsEachBatchOfAHundredModulesInItsOwnFrame) {
  const ProgressCase& c = GetParam();
  OpenState();
  WriteTables(Tables(c.modules));
  loading->Open();
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(loading->VerText->GetNode().ActiveSelf());
  EXPECT_FALSE(loading->IsFinishLoading());

  // Each value the screen shows, with the frame it first showed in.
  std::vector<float> shown{loading->Progress()};
  // Runs parallel to shown: frames[i] is the frame in which shown[i] first appeared.
  std::vector<int> frames{0};
  // The limit of 200 turns a loading that never ends into a failed assertion instead of a hang.
  for (int frame = 1; frame < 200 && !loading->IsFinishLoading(); ++frame) {
    Step();
    // Frames in which the value stands still add nothing, so shown holds just the distinct steps.
    if (loading->Progress() != shown.back()) {
      shown.push_back(loading->Progress());
      frames.push_back(frame);
    }
  }
  ASSERT_TRUE(loading->IsFinishLoading());
  std::vector<float> expected{0.0f};
  expected.insert(expected.end(), c.batches.begin(), c.batches.end());
  // 0.9 and 1.0 follow the batches whatever the module count; with no modules the whole sequence
  // is 0, 0.9, 1.
  expected.push_back(0.9f);
  expected.push_back(1.0f);
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(shown[i], expected[i]) << "value " << i;
  // Starts at 2 because index 0 is the opening value and index 1 the first batch, whose frame is
  // left open. With 250 modules, batches 2 and 3 must each come exactly one frame after the one
  // before.
  for (std::size_t i = 2; i <= c.batches.size(); ++i)
    EXPECT_EQ(frames[i], frames[i - 1] + 1) << "batch " << i << " follows the one before by a frame";
  EXPECT_EQ(loading->totalLuaCount, c.modules);
  EXPECT_EQ(loading->hasLoadLuaCount, c.modules);
  EXPECT_FLOAT_EQ(loading->Slider->FillAmount(), 1.0f);
  for (int i = 0; i < c.modules; ++i) EXPECT_FALSE(Enciphered("Table/T" + std::to_string(i)));
  EXPECT_TRUE(Enciphered("Table/Split")) << "the split pack's modules keep their chunk layer until required";
  EXPECT_EQ(ErrorCount(), 0u);
}

// A batch ends at 0.8 times the share of modules done. With 250 modules that is 0.8 * 100 / 250 =
// 0.32, then 0.64 after 200 and 0.8 after the last 50. The counts 100 and 101 sit on both sides of
// the batch limit.
INSTANTIATE_TEST_SUITE_P(Modules, TablePackProgressTest,
                         testing::Values(ProgressCase{"None", 0, {}}, ProgressCase{"One", 1, {0.8f}},
                                         ProgressCase{"OneBatch", 100, {0.8f}},
                                         ProgressCase{"OneMore", 101, {0.8f * 100 / 101, 0.8f}},
                                         ProgressCase{"TwoAndAHalf", 250, {0.32f, 0.64f, 0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILuaLoadingTest, TheScreenFinishesAThirdOfASecondAfterItShowsTheEnd) {
  OpenState();
  WriteTables(Tables(1));
  loading->Open();
  // Stops at the first frame that shows the full bar, so the loop below counts just the wait that
  // follows it.
  ASSERT_TRUE(StepUntilFrames([&] { return loading->Progress() == 1.0f; }));
  int frames = 0;
  while (!loading->IsFinishLoading() && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 15);  // 0.3 s at 0.02 s a frame
}

TEST_F(UILuaLoadingTest, TheCaptionShowsThePercentageInTheCurrentCulture) {
  // The culture decides how the percent sign is set: en-US writes 50.00% without a space, while
  // the culture set further down writes 12.34 % with one. Both keep two decimals.
  ASSERT_TRUE(base::Culture::SetCurrent("en-US"));
  loading->UpdateProgress(0.5f);
  EXPECT_EQ(loading->TextProg->GetText(), "Loading...50.00%");
  ASSERT_TRUE(base::Culture::SetCurrent(""));
  loading->UpdateProgress(0.1234f);
  EXPECT_EQ(loading->TextProg->GetText(), "Loading...12.34 %");
  EXPECT_FLOAT_EQ(loading->Progress(), 0.1234f);
  EXPECT_FLOAT_EQ(loading->Slider->FillAmount(), 0.1234f);

  // The version text lies beside Root, not under it, so hiding and showing have to switch both
  // nodes.
  loading->Hide();
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FALSE(loading->VerText->GetNode().ActiveSelf());
  loading->SetUIShow(true);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(loading->VerText->GetNode().ActiveSelf());
}

TEST_F(UILuaLoadingTest, UnreadableTablePacksAreLoggedAndTheLoadingGoesOn) {
  // No table pack is written here, so both reads fail, and the left-over module is the only one to
  // be readied.
  OpenState({{"Left/Over", "return 1"}});
  loading->Open();
  ASSERT_TRUE(StepUntilFrames([&] { return loading->IsFinishLoading(); }));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "res/table/cn.res，发生错误："));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "res/table/split_cn.res，发生错误："));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "加载file://"));
  EXPECT_EQ(loading->totalLuaCount, 1) << "what the Lua pack left is still readied";
}

TEST_F(UILuaLoadingTest, TableModulesAreRequiredAheadWhenTheConfigurationAsks) {
  // Has to be set before Open starts the loading that depends on it.
  GameConst::isPreRequireLuaTable = true;
  OpenState();
  // Each working module adds its mark to the global seen when it runs, which tells afterwards
  // which ones were required. The apostrophe in Table/it's must not upset the require, and
  // Table/Broken must not keep the loading from finishing.
  WriteTables({{"Table/Hero", "seen = (seen or '') .. 'Hero;' return {}"},
               {"table/lower", "seen = (seen or '') .. 'lower;' return {}"},
               {"Table/it's", "seen = (seen or '') .. 'quoted;' return {}"},
               {"Table/Broken", "error('bad table')"},
               {"Other/Thing", "seen = (seen or '') .. 'Other;' return {}"}});
  loading->Open();
  ASSERT_TRUE(StepUntilFrames([&] { return loading->IsFinishLoading(); }));

  const std::string seen = GameLua::Instance().GetLuaEnv()->GetGlobal<std::string>("seen");
  // The marks are looked up one by one, so the order in which the modules were required does not
  // matter.
  for (const char* required : {"Hero;", "lower;", "quoted;"})
    EXPECT_NE(seen.find(required), std::string::npos);
  EXPECT_EQ(seen.find("Other;"), std::string::npos) << "only Table/ and table/ modules are required ahead";
  const auto& modules = GameLua::Instance().lua_dict;
  EXPECT_FALSE(modules.contains("Table/Hero")) << "a required module is handed out and dropped";
  EXPECT_TRUE(modules.contains("Other/Thing"));
  // It was not required, yet its chunk layer is off like that of the others.
  EXPECT_FALSE(Enciphered("Other/Thing"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "requiring Table/Broken failed"));
  // All five modules count, including Table/Broken, whose require failed, and Other/Thing, which
  // was not required at all.
  EXPECT_EQ(loading->hasLoadLuaCount, 5);
}

}  // namespace
}  // namespace keel::test
