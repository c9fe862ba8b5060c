// A method's hot-fix slot: while empty it costs the method one branch; once filled, its replacement runs
// instead of the method's body. Declared in the class with KEEL_HOTFIX_SLOT, defined and registered in
// the class's .cpp with KEEL_REGISTER_HOTFIX, tested at the top of the method with KEEL_HOTFIX.
// Replacements run on the main thread only: the one Lua state is not thread-safe, so a method reached from
// another thread (the first-run unpacking workers, the TCP threads) runs its own body there.
#pragma once

#include <any>
#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "base/Log.h"

namespace script {

// A replacement that does not know the C++ signature of the slot it fills: how a script bridge installs
// a script function. The bridge finds the slot by its names in HotfixRegistry, wraps the function in a
// filler and calls HotfixSlotBase::Fill. On each call the filler gets the arguments as std::any, the
// instance first for instance methods and constructors, each a copy of the argument's decayed type (so a
// `const std::string&` arrives as std::string, `GameLogic*` as GameLogic*); it pushes them by their
// type(), runs the script, and returns the result as a std::any holding exactly the slot's ResultType()
// (anything, or nothing, for a void slot). A result of any other type throws std::bad_any_cast out of the
// hot-fixed method, as does any error the filler throws itself.
class HotfixFiller {
 public:
  virtual ~HotfixFiller() = default;
  virtual std::any Call(std::span<std::any> arguments) = 0;
};

// The part of a slot that the registry and a bridge see without its signature. Names are string
// literals: they live as long as the slot, which is a static member.
class HotfixSlotBase {
 public:
  constexpr HotfixSlotBase(std::string_view className, std::string_view slotName)
      : className_(className), slotName_(slotName) {}
  HotfixSlotBase(const HotfixSlotBase&) = delete;
  HotfixSlotBase& operator=(const HotfixSlotBase&) = delete;
  virtual ~HotfixSlotBase() = default;

  std::string_view ClassName() const { return className_; }
  // The registered spelling, "__Hotfix0_GameStart" or "_c__Hotfix0_ctor".
  std::string_view SlotName() const { return slotName_; }

  virtual bool IsFilled() const = 0;
  virtual void Clear() = 0;
  // False, logged, when the filler is null or the signature cannot travel as std::any (a reference
  // result, a non-copyable argument); the slot keeps what it had.
  virtual bool Fill(std::shared_ptr<HotfixFiller> filler) = 0;
  // What the filler must return: typeid(void) for methods that return nothing.
  virtual std::type_index ResultType() const = 0;

 private:
  std::string_view className_;
  std::string_view slotName_;
};

namespace detail {

// "GameLogic.__Hotfix0_GameStart", for log messages.
inline std::string DescribeSlot(std::string_view className, std::string_view slotName) {
  return std::string(className) + "." + std::string(slotName);
}

// The thread that ran the program's static initialisation: the one that owns the Lua state.
bool OnMainThread();
// Logs that a filled slot was reached from another thread and its body ran instead.
void LogOffMainThread(std::string_view className, std::string_view slotName);

}  // namespace detail

template <class Signature>
class HotfixSlot;

// The signature is the method's, with the instance pointer first for instance methods and constructors:
// `int(const GameLogic*, int)` for `int GameLogic::Score(int) const`.
template <class R, class... Args>
class HotfixSlot<R(Args...)> final : public HotfixSlotBase {
 public:
  using Replacement = std::function<R(Args...)>;

  constexpr HotfixSlot(std::string_view className, std::string_view slotName)
      : HotfixSlotBase(className, slotName) {}

  bool IsFilled() const override { return filled_.load(std::memory_order_acquire); }
  void Clear() override {
    filled_.store(false, std::memory_order_release);
    offThreadLogged_.store(false, std::memory_order_relaxed);
    replacement_.reset();
  }

  // Whether the method should hand its call to the replacement: filled, and called on the main thread.
  // The first call from another thread to a filled slot is logged; the method's body serves it.
  bool Takes() const {
    if (!IsFilled()) [[likely]]
      return false;
    if (detail::OnMainThread()) return true;
    if (!offThreadLogged_.exchange(true, std::memory_order_relaxed))
      detail::LogOffMainThread(ClassName(), SlotName());
    return false;
  }

  // An empty function empties the slot.
  void Fill(Replacement replacement) {
    if (!replacement) {
      Clear();
      return;
    }
    replacement_ = std::make_shared<const Replacement>(std::move(replacement));
    filled_.store(true, std::memory_order_release);
  }

  bool Fill(std::shared_ptr<HotfixFiller> filler) override {
    if (!filler) {
      base::Log::Error("hot-fix", detail::DescribeSlot(ClassName(), SlotName()) + ": no filler given");
      return false;
    }
    if constexpr (kErasable) {
      Fill([filler = std::move(filler)](Args... args) -> R {
        std::array<std::any, sizeof...(Args)> arguments{std::any(std::decay_t<Args>(args))...};
        if constexpr (std::is_void_v<R>) {
          filler->Call(arguments);
        } else {
          return std::any_cast<R>(filler->Call(arguments));
        }
      });
      return true;
    } else {
      base::Log::Error("hot-fix", detail::DescribeSlot(ClassName(), SlotName()) +
                                      ": its signature cannot be filled through std::any");
      return false;
    }
  }

  std::type_index ResultType() const override { return typeid(R); }

  // Runs the replacement; only behind IsFilled(). The replacement is held for the call, so it may clear
  // or refill its own slot while it runs.
  R Invoke(Args... args) const {
    const std::shared_ptr<const Replacement> replacement = replacement_;
    return (*replacement)(std::forward<Args>(args)...);
  }

 private:
  static constexpr bool kErasable =
      (std::is_void_v<R> || (!std::is_reference_v<R> && std::is_copy_constructible_v<R>)) &&
      std::conjunction_v<std::is_copy_constructible<std::decay_t<Args>>...>;

  // Only the main thread reads the replacement; other threads read the flag alone.
  std::shared_ptr<const Replacement> replacement_;
  std::atomic<bool> filled_{false};
  mutable std::atomic<bool> offThreadLogged_{false};
};

namespace detail {

template <std::size_t N>
struct SlotIdentifier {
  char text[N]{};
  consteval SlotIdentifier(const char (&identifier)[N]) {  // implicit: built from the literal argument
    for (std::size_t i = 0; i < N; ++i) text[i] = identifier[i];
  }
};

// C++ reserves identifiers with a double underscore, so the C++ name drops them and the registered name
// puts them back: Hotfix0_GameStart -> "__Hotfix0_GameStart", c_Hotfix0_ctor -> "_c__Hotfix0_ctor".
template <std::size_t N>
consteval std::array<char, N + 2> RegisteredSpelling(const SlotIdentifier<N>& id) {
  const std::string_view name(id.text, N - 1);
  std::array<char, N + 2> out{};
  std::string_view prefix, rest;
  if (name.starts_with("Hotfix")) {
    prefix = "__";
    rest = name;
  } else if (name.starts_with("c_Hotfix")) {
    prefix = "_c__";
    rest = name.substr(2);
  } else {
    throw "a hot-fix slot is named HotfixN_Method or c_HotfixN_ctor";
  }
  std::size_t at = 0;
  for (char c : prefix) out[at++] = c;
  for (char c : rest) out[at++] = c;
  return out;
}

template <SlotIdentifier id>
inline constexpr std::array<char, sizeof(id.text) + 2> kRegisteredSpelling = RegisteredSpelling(id);

template <SlotIdentifier id>
constexpr std::string_view RegisteredSlotName() {
  return {kRegisteredSpelling<id>.data(), sizeof(id.text) + 1};
}

}  // namespace detail
}  // namespace script

// Inside the class, in a public section: KEEL_HOTFIX_SLOT(Hotfix0_GameStart, void(GameLogic*));
#define KEEL_HOTFIX_SLOT(Slot, ...) static ::script::HotfixSlot<__VA_ARGS__> Slot

// At the top of an instance method: KEEL_HOTFIX(GameLogic, Hotfix0_Score, bonus);
#define KEEL_HOTFIX(Class, Slot, ...)                             \
  do {                                                            \
    if (Class::Slot.Takes()) [[unlikely]]                         \
      return Class::Slot.Invoke(this __VA_OPT__(, ) __VA_ARGS__); \
  } while (false)

// At the top of a static method: KEEL_HOTFIX_STATIC(Util, Hotfix0_StringToHalf, str);
#define KEEL_HOTFIX_STATIC(Class, Slot, ...)  \
  do {                                        \
    if (Class::Slot.Takes()) [[unlikely]]     \
      return Class::Slot.Invoke(__VA_ARGS__); \
  } while (false)

// At the end of a constructor, whose body always runs first: KEEL_HOTFIX_CTOR(GameLogic, c_Hotfix0_ctor);
#define KEEL_HOTFIX_CTOR(Class, Slot, ...)                 \
  do {                                                     \
    if (Class::Slot.Takes()) [[unlikely]]                  \
      Class::Slot.Invoke(this __VA_OPT__(, ) __VA_ARGS__); \
  } while (false)
