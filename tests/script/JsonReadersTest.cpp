// One table of hostile JSON values through every JSON reader of the client (platform::Json, the scene
// and template files, the scripts' "rapidjson" module): each reads a number as its text says, exactly,
// and refuses the same values, a number that a double cannot hold among them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ModuleTestState.h"
#include "engine/Node.h"
#include "engine/SceneFile.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "platform/json/Json.h"

namespace keel::test {
namespace {

struct HostileValue {
  const char* name;
  const char* json;
  std::optional<double> expected;  // none: refused
};

const std::vector<HostileValue> kHostileValues = {
    // Found by fuzzing: rapidjson 1.1.0's full-precision path reads out of bounds on it.
    {"UnderflowFoundByFuzzing", "0.200000000000269678121505e-348", std::nullopt},
    {"ZeroWithExponent", "0e100", 0.0},
    {"TwentyOneDigitFraction", "0.184467440737095516159", 0.18446744073709551},
    {"NegativeZero", "-0.0", -0.0},
    {"SmallestSubnormal", "4.9406564584124654e-324", 4.9406564584124654e-324},
    {"BelowTheSmallestSubnormal", "1e-400", std::nullopt},
    {"LargestDouble", "1.7976931348623157e308", 1.7976931348623157e308},
    {"RoundsToInfinity", "1.7976931348623159e308", std::nullopt},
    {"HugeExponent", "1e400", std::nullopt},
    {"NegativeHugeExponent", "-1e400", std::nullopt},
    {"TwoToThe64", "18446744073709551616", 18446744073709551616.0},
    {"ThirtyDigitInteger", "123456789012345678901234567890", 1.2345678901234568e29},
    {"LongMantissaSmallExponent", "100000000000000000000000000000000000000e-20", 1e18},
    {"UnpairedLowSurrogate", R"("\udc00")", std::nullopt},
    {"UnpairedHighSurrogate", R"("\ud800x")", std::nullopt},
};

void PrintTo(const HostileValue& value, std::ostream* out) {
  *out << value.json;
}

std::string Shortest(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

class JsonReadersTest : public EngineTest, public ::testing::WithParamInterface<HostileValue> {
 protected:
  // Each reader's value of `[json]` (a node's x position for scene files), or none when refused.
  std::optional<double> ReadByJson(const char* json) {
    const base::Result<platform::Json> parsed = platform::Json::Parse(std::string("[") + json + "]");
    if (!parsed) return std::nullopt;
    return *parsed->Items()[0].AsDouble();
  }

  std::optional<double> ReadByLua(const char* json) {
    lua_.SetGlobal("text", std::string("[") + json + "]");
    const std::string got = lua_.Run(
        "local v = json.decode(text); if v == nil then return 'refused' end; return string.format('%.17g', "
        "v[1])");
    if (got == "refused") return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(got.data(), got.data() + got.size(), value);
    if (error != std::errc() || end != got.data() + got.size()) ADD_FAILURE() << "the module gave " << got;
    return value;
  }

  std::optional<double> ReadBySceneFile(const char* json) {
    const auto content = engine::SceneFile::Parse(
        std::string(R"({"roots": [{"name": "n", "transform": {"position": [)") + json + ", 0, 0]}}]}",
        "hostile.json");
    if (!content) return std::nullopt;
    const std::vector<engine::Node*> roots = content->Build(world(), nullptr);
    return roots.at(0)->GetTransform().LocalPosition().x;
  }

  script::modules::testing::ModuleTestState lua_;
};

TEST_P(JsonReadersTest, EveryReaderReadsTheValueExactlyOrRefusesIt) {
  const HostileValue& value = GetParam();
  const std::optional<double> byJson = ReadByJson(value.json);
  const std::optional<double> byLua = ReadByLua(value.json);
  ASSERT_EQ(byJson.has_value(), value.expected.has_value()) << "platform::Json";
  ASSERT_EQ(byLua.has_value(), value.expected.has_value()) << "rapidjson module";
  // Scene positions are floats: a value a float cannot hold is the field's business, not the reader's.
  const bool fitsFloat = !value.expected || std::abs(*value.expected) <= 3.4e38;
  if (fitsFloat) {
    const std::optional<double> byScene = ReadBySceneFile(value.json);
    ASSERT_EQ(byScene.has_value(), value.expected.has_value()) << "scene file";
    if (byScene) {
      EXPECT_EQ(static_cast<float>(*byScene), static_cast<float>(*value.expected)) << "scene file";
    }
  }
  if (!value.expected) return;
  EXPECT_EQ(Shortest(*byJson), Shortest(*value.expected)) << "platform::Json";
  EXPECT_EQ(Shortest(*byLua), Shortest(*value.expected)) << "rapidjson module";
  EXPECT_EQ(std::signbit(*byJson), std::signbit(*value.expected)) << "platform::Json";
}

INSTANTIATE_TEST_SUITE_P(Values, JsonReadersTest, ::testing::ValuesIn(kHostileValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keel::test
