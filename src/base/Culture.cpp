/*
 * Holds the fixed culture objects and an atomic pointer to the current one. Find maps a name to
 * one of these objects, and SetCurrent swaps the pointer, so readers need no lock and a reference
 * from Current stays valid after a switch.
 */
#include "base/Culture.h"

#include <atomic>
#include <string>

#include "base/Log.h"

namespace base {

// The values that differ between cultures; the constructor fills in the rest. Culture keeps only
// views, so the text must outlive it, as string literals do.
struct Culture::Conventions {
  std::string_view name;
  std::string_view percentSuffix;
  std::string_view positiveInfinity;
  std::string_view negativeInfinity;
};

Culture::Culture(const Conventions& conventions)
    : name_(conventions.name),
      decimalSeparator_("."),
      groupSeparator_(","),
      negativeSign_("-"),
      percentSuffix_(conventions.percentSuffix),
      positiveInfinity_(conventions.positiveInfinity),
      negativeInfinity_(conventions.negativeInfinity),
      notANumber_("NaN") {}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, so the result does not depend on the C locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::atomic<const Culture*>& CurrentCulture() {
  // Built on first use, so code that runs during static initialisation already finds the invariant
  // culture here.
  static std::atomic<const Culture*> current{&Culture::Invariant()};
  return current;
}

}  // namespace

const Culture& Culture::Invariant() {
  static const Culture invariant(Conventions{"", " %", "Infinity", "-Infinity"});
  return invariant;
}

const Culture* Culture::Find(std::string_view name) {
  static const Culture unitedStates(Conventions{"en-US", "%", "∞", "-∞"});
  static const Culture china(Conventions{"zh-CN", "%", "∞", "-∞"});
  // The invariant culture's name is empty, so an empty name matches it on the first turn.
  for (const Culture* culture : {&Invariant(), &unitedStates, &china}) {
    if (EqualsIgnoringCase(culture->Name(), name)) return culture;
  }
  return nullptr;
}

const Culture& Culture::Current() {
  return *CurrentCulture().load();
}

bool Culture::SetCurrent(std::string_view name) {
  const Culture* culture = Find(name);
  if (culture == nullptr) {
    base::Log::Error("Culture", "unknown culture \"" + std::string(name) + "\", keeping \"" +
                                    std::string(Current().Name()) + "\"");
    return false;
  }
  SetCurrent(*culture);
  return true;
}

void Culture::SetCurrent(const Culture& culture) {
  // Stores the address, not a copy, so the culture must live as long as it may be current.
  CurrentCulture().store(&culture);
}

}  // namespace base
