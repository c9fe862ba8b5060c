/*
 * Compares a JSON request with a fixed table of names and types and returns the differences as
 * texts; an empty list means the request matches. The table is walked first, for missing,
 * misplaced and mistyped members, then the request's own members, for names the table lacks.
 */
#include "servers/game/VersionCheckRequest.h"

#include <array>
#include <utility>

#include "platform/json/Json.h"

namespace servers::game {
namespace {

enum class Type { Integer, String };

// The order of this table is itself checked: an entry's index is the place its member must have in
// the request.
constexpr std::array<std::pair<std::string_view, Type>, 12> kMembers{{
    {"language", Type::Integer},
    {"resversion", Type::String},
    {"uuid", Type::String},
    {"system", Type::Integer},
    {"package", Type::String},
    {"engine", Type::Integer},
    {"sdkType", Type::Integer},
    {"cVersion", Type::String},
    {"packageId", Type::Integer},
    {"storeId", Type::String},
    {"buildChannel", Type::String},
    {"buildVersion", Type::String},
}};

bool HasType(const platform::Json& value, Type type) {
  return type == Type::String ? value.IsString() : value.IsInt64();
}

}  // namespace

std::vector<std::string> CheckVersionRequest(std::string_view json) {
  const base::Result<platform::Json> parsed = platform::Json::Parse(json);
  if (!parsed || !parsed->IsObject()) return {"the version request is no JSON object"};
  std::vector<std::string> problems;
  const auto members = parsed->Members();
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    const auto [name, type] = kMembers[i];
    const platform::Json* value = parsed->Find(name);
    if (value == nullptr) {
      problems.push_back("member \"" + std::string(name) + "\" is missing");
      // An absent member has no place or type to judge, so it yields one text only.
      continue;
    }
    // Places count extra members too: an unknown member put before a correct request makes all
    // twelve known ones misplaced, besides being reported itself.
    if (i >= members.size() || members[i].name != name) {
      problems.push_back("member \"" + std::string(name) + "\" is not at place " + std::to_string(i + 1));
    }
    if (!HasType(*value, type)) {
      problems.push_back("member \"" + std::string(name) + "\" is not " +
                         (type == Type::String ? "a string" : "an integer"));
    }
  }
  for (const platform::Json::Member& member : members) {
    bool known = false;
    for (const auto& [name, type] : kMembers) known = known || member.name == name;
    if (!known) problems.push_back("member \"" + member.name + "\" is not part of the request");
  }
  return problems;
}

}  // namespace servers::game
