/*
 * Builds a text listing of what scripts can reach. Bound classes are first gathered into blocks
 * keyed by class name, then the hot-fix slots join the same blocks, so a class found in both
 * places gets one block. The map orders the blocks and each block's lines are sorted last, so the
 * order of gathering does not show.
 */
#include "script/ScriptSurface.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "script/Binder.h"
#include "script/HotfixRegistry.h"

namespace script {
namespace {

// One overload leaves the word as it is; three turn "method" into "method x3".
std::string Counted(std::string kind, std::size_t overloads) {
  if (overloads > 1) kind.append(" x").append(std::to_string(overloads));
  return kind;
}

void AddFunctions(std::vector<std::string>& lines, const detail::ClassInfo& cls,
                  const std::map<std::string, std::unique_ptr<detail::Overloads>, std::less<>>& members,
                  const char* kind) {
  for (const auto& [name, overloads] : members) {
    lines.push_back(cls.Qualified(name) + " : " + Counted(kind, overloads->functions.size()));
  }
}

void AddProperties(std::vector<std::string>& lines, const detail::ClassInfo& cls,
                   const std::map<std::string, std::unique_ptr<detail::Property>, std::less<>>& members,
                   const char* kind) {
  for (const auto& [name, property] : members) {
    // A property without a setter is listed as read-only.
    lines.push_back(cls.Qualified(name) + " : " + kind + (property->set ? ", read-write" : ", read-only"));
  }
}

// One class's member lines, unsorted.
void AddMembers(std::vector<std::string>& lines, const detail::ClassInfo& cls) {
  // A class with no constructor entry, or an empty one, gets no "new" line.
  if (cls.constructors && !cls.constructors->functions.empty()) {
    lines.push_back(cls.Qualified("new") + " : " +
                    Counted("constructor", cls.constructors->functions.size()));
  }
  AddFunctions(lines, cls, cls.methods, "method");
  AddFunctions(lines, cls, cls.statics, "static function");
  AddProperties(lines, cls, cls.properties, "property");
  AddProperties(lines, cls, cls.staticProperties, "static property");
  for (const detail::EnumTable& table : cls.enums) {
    std::string line = cls.Qualified(table.name) + " : enum";
    // Values keep the table's own order within the line; only whole lines are sorted later.
    for (const auto& [name, value] : table.values) {
      line.append(" ").append(name).append("=").append(std::to_string(value));
    }
    lines.push_back(std::move(line));
  }
}

// A class's block: its own line first (when it is bound), then its members and slots in order.
struct Block {
  // Stays empty for a class known only by its hot-fix slots, which then gets no "class" line.
  std::string head;
  std::vector<std::string> members;
};

}  // namespace

std::vector<std::string> ScriptSurface(const Binder& binder, const HotfixRegistry& hotfixes) {
  std::map<std::string, Block, std::less<>> blocks;
  for (const detail::ClassInfo* cls : binder.Classes()) {
    Block& block = blocks[cls->name];
    block.head = "class " + cls->name;
    if (cls->base != nullptr) block.head.append(" : ").append(cls->base->name);
    AddMembers(block.members, *cls);
  }
  for (std::string_view className : hotfixes.Classes()) {
    // Finds the bound class's block, or creates one without a head.
    Block& block = blocks[std::string(className)];
    for (std::string_view slot : hotfixes.Slots(className)) {
      std::string line(className);
      line.append(".").append(slot).append(" : hot-fix slot");
      block.members.push_back(std::move(line));
    }
  }
  std::vector<std::string> lines;
  for (auto& [name, block] : blocks) {
    if (!block.head.empty()) lines.push_back(std::move(block.head));
    std::sort(block.members.begin(), block.members.end());
    for (std::string& line : block.members) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace script
