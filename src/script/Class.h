// Declares how scripts see a C++ class, one line per member, in a registration function beside the type:
//
//   script::Class<Node>(binder, "engine.Node").Base<engine::Object>()
//       .Method("SetActive", &Node::SetActive)
//       .Property("name", &Node::Name, &Node::SetName)
//       .StaticFunction("Find", &FindNode)
//       .StaticField("IsAudit", &GameConst::IsAudit)
//       .Field("x", &T::x)
//       .Constructor<int, std::string>()
//       .Enum("LANGUAGE_TYPE", {{"cn", 1}, {"en", 2}});
//
// The class is a global table at its dotted name ("engine.Node" is engine.Node). It holds the static
// functions, static fields and properties, and enums (tables of names to numbers); calling it,
// engine.Node(...), runs a constructor. Instances are userdata carrying the methods, fields and
// properties of the class and of its bases; obj:Method(...) calls, obj.name reads, obj.name = v writes.
// - Several functions under one name are overloads, tried in declaration order against the arguments'
//   types; a call that fits none is a Lua error listing what it was given.
// - Methods and accessors are member functions of T or of a base of T, or callables whose first
//   parameter is the receiver (T*, const T*, T& or const T&).
// - Writing a property without a setter, a const field, a method or an unknown member is a Lua error at
//   the line that tried: silently ignored writes hide script bugs. Static tables take new keys.
// - A member used on a destroyed object logs an error naming the class and the member and gives nil.
// - Engine objects (T derives engine::Object) belong to the scene graph and have no constructors; a
//   record's constructor makes a std::shared_ptr<T> that the script shares.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Object.h"
#include "script/Binder.h"
#include "script/Stack.h"
#include "script/detail/ClassInfo.h"

namespace script {

namespace detail {

// The result and parameter types of a function pointer, member function pointer or function object.
template <class F>
struct Callable;

template <class R, class... A>
struct Callable<R (*)(A...)> {
  using Result = R;
  using Params = TypeList<A...>;
  static constexpr bool kMember = false;
};
template <class R, class... A>
struct Callable<R (*)(A...) noexcept> : Callable<R (*)(A...)> {};

template <class R, class C, class... A>
struct Callable<R (C::*)(A...)> {
  using Result = R;
  using Owner = C;
  using Params = TypeList<A...>;
  static constexpr bool kMember = true;
};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) noexcept> : Callable<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Callable<R (C::*)(A...) const noexcept> : Callable<R (C::*)(A...)> {};

template <class F>
requires requires {
  &F::operator();
}
struct Callable<F> {
  using Result = typename Callable<decltype(&F::operator())>::Result;
  using Params = typename Callable<decltype(&F::operator())>::Params;
  static constexpr bool kMember = false;
};

template <class List>
struct SplitFirst;
template <class First, class... Rest>
struct SplitFirst<TypeList<First, Rest...>> {
  using Head = First;
  using Tail = TypeList<Rest...>;
};

template <class List>
struct Only;
template <class P>
struct Only<TypeList<P>> {
  using Type = P;
};

// The parameters after the receiver.
template <class F, bool kMember = Callable<F>::kMember>
struct MemberParamsOf {
  using Type = typename Callable<F>::Params;
};
template <class F>
struct MemberParamsOf<F, false> {
  using Type = typename SplitFirst<typename Callable<F>::Params>::Tail;
};
template <class F>
using MemberParams = typename MemberParamsOf<F>::Type;

// The receiver at stack index 1. A destroyed one throws DestroyedObject, which the entry point logs.
template <class T>
T& SelfOf(lua_State* L) {
  const Box* box = ToBox(L, 1);
  if (box && !box->Alive()) throw DestroyedObject(box->cls->name);
  T* self = box ? BoxedAs<T>(*box) : nullptr;
  if (!self) throw ArgumentError(0, ClassNameFor(L, typeid(T)) + " expected, got " + TypeNameAt(L, 1));
  return *self;
}

template <class T>
bool IsSelf(lua_State* L) {
  const Box* box = ToBox(L, 1);
  return box && (!box->Alive() || BoxedAs<T>(*box));
}

// Calls a member function pointer, or a callable taking the receiver first, on `self`.
template <class T, class F, class... A>
decltype(auto) CallOn(T& self, const F& function, A&&... args) {
  if constexpr (Callable<F>::kMember) {
    static_assert(std::is_base_of_v<typename Callable<F>::Owner, T>, "a member function of another class");
    return (self.*function)(std::forward<A>(args)...);
  } else {
    using Receiver = typename SplitFirst<typename Callable<F>::Params>::Head;
    static_assert(std::is_same_v<std::remove_cvref_t<std::remove_pointer_t<Receiver>>, T>,
                  "the first parameter of a member callable is the receiver: T*, const T*, T& or const T&");
    if constexpr (std::is_pointer_v<Receiver>) {
      return function(&self, std::forward<A>(args)...);
    } else {
      return function(self, std::forward<A>(args)...);
    }
  }
}

template <class T, class F>
Function MakeMethod(F method) {
  using Result = typename Callable<F>::Result;
  using P = MemberParams<F>;
  return {[method](lua_State* L) {
            T& self = SelfOf<T>(L);
            return CallAndPush<Result>(L, 2, P{}, [&](auto&&... args) -> decltype(auto) {
              return CallOn(self, method, std::forward<decltype(args)>(args)...);
            });
          },
          [](lua_State* L) { return IsSelf<T>(L) && Matches(L, 2, P{}); }};
}

template <class F>
Function MakeStatic(F function) {
  using Result = typename Callable<F>::Result;
  using P = typename Callable<F>::Params;
  return {[function](lua_State* L) { return CallAndPush<Result>(L, 1, P{}, function); },
          [](lua_State* L) { return Matches(L, 1, P{}); }};
}

template <class T, class... A>
Function MakeConstructor() {
  return {[](lua_State* L) {
            return CallAndPush<std::shared_ptr<T>>(L, 2, TypeList<A...>{}, [](auto&&... args) {
              return std::make_shared<T>(std::forward<decltype(args)>(args)...);
            });
          },
          [](lua_State* L) { return Matches(L, 2, TypeList<A...>{}); }};
}

template <class T, class G>
std::function<int(lua_State*)> MakeGetter(G getter) {
  static_assert(std::is_same_v<MemberParams<G>, TypeList<>>, "a getter takes nothing but the receiver");
  return [getter](lua_State* L) {
    T& self = SelfOf<T>(L);
    decltype(auto) value = CallOn(self, getter);
    PushResult<typename Callable<G>::Result>(L, value);
    return 1;
  };
}

template <class T, class S>
std::function<void(lua_State*)> MakeSetter(S setter) {
  using V = typename Only<MemberParams<S>>::Type;
  return [setter](lua_State* L) {
    T& self = SelfOf<T>(L);
    auto held = ReadArgument<V>(L, 3, -1);
    CallOn(self, setter, Param<V>::Use(held));
  };
}

}  // namespace detail

template <class T>
class Class {
  static_assert(HostClass<T>, "types with a Stack<T> conversion are values, not bound classes");
  static constexpr bool kEngineObject = std::is_base_of_v<engine::Object, T>;

 public:
  // Declares T under `name`, or adds to its earlier declaration.
  Class(Binder& binder, std::string_view name)
      : binder_(binder),
        info_(binder.Declare(name, typeid(T),
                             kEngineObject ? detail::ClassKind::EngineObject : detail::ClassKind::Record)) {
    binder_.AddHotfixType<T*>();
    binder_.AddHotfixType<const T*>();
    if constexpr (kEngineObject) {
      binder_.AddHotfixType<engine::Ref<T>>();
      info_.held = HeldAs<engine::Ref<T>>(
          [](const engine::Ref<T>& ref) { return ref.Get(); },
          [](lua_State* L, int index) { return engine::Ref<T>(Stack<T*>::Get(L, index)); });
    } else {
      binder_.AddHotfixType<std::shared_ptr<T>>();
      info_.held = HeldAs<std::shared_ptr<T>>(
          [](const std::shared_ptr<T>& held) { return held.get(); },
          [](lua_State* L, int index) { return Stack<std::shared_ptr<T>>::Get(L, index); });
    }
  }

  // B must be bound too (in any order); instances of T then carry B's members and T's class table falls
  // back to B's.
  template <class B>
  Class& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B> names a base class of T");
    static_assert(std::is_base_of_v<engine::Object, B> == kEngineObject,
                  "engine objects and records do not mix");
    void* (*toBase)(void*) = nullptr;
    if constexpr (!kEngineObject) {
      toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
    }
    binder_.SetBase(info_, typeid(B), toBase);
    return *this;
  }

  template <class F>
  Class& Method(std::string_view name, F method) {
    if (detail::Overloads* overloads = info_.MethodNamed(name)) {
      overloads->functions.push_back(detail::MakeMethod<T>(method));
    }
    return *this;
  }

  template <class G>
  Class& Property(std::string_view name, G getter) {
    info_.AddProperty(name, {{}, detail::MakeGetter<T>(getter), {}});
    return *this;
  }

  template <class G, class S>
  Class& Property(std::string_view name, G getter, S setter) {
    info_.AddProperty(name, {{}, detail::MakeGetter<T>(getter), detail::MakeSetter<T>(setter)});
    return *this;
  }

  // A const field is read-only.
  template <class M, class C>
  Class& Field(std::string_view name, M C::*field) {
    static_assert(std::is_base_of_v<C, T>, "a field of another class");
    static_assert(!HostClass<std::remove_cv_t<M>>, "host objects held by value are not fields");
    detail::Property property{{},
                              [field](lua_State* L) {
                                T& self = detail::SelfOf<T>(L);
                                detail::PushResult<const M&>(L, self.*field);
                                return 1;
                              },
                              {}};
    if constexpr (!std::is_const_v<M>) {
      property.set = [field](lua_State* L) {
        T& self = detail::SelfOf<T>(L);
        auto held = detail::ReadArgument<M>(L, 3, -1);
        self.*field = detail::Param<M>::Use(held);
      };
    }
    info_.AddProperty(name, std::move(property));
    return *this;
  }

  template <class F>
  Class& StaticFunction(std::string_view name, F function) {
    if (detail::Overloads* overloads = info_.StaticNamed(name)) {
      overloads->functions.push_back(detail::MakeStatic(function));
    }
    return *this;
  }

  // A const variable is read-only.
  template <class V>
  Class& StaticField(std::string_view name, V* variable) {
    static_assert(!HostClass<std::remove_cv_t<V>>, "host objects held by value are not fields");
    detail::Property property{{},
                              [variable](lua_State* L) {
                                detail::PushResult<V&>(L, *variable);
                                return 1;
                              },
                              {}};
    if constexpr (!std::is_const_v<V>) {
      property.set = [variable](lua_State* L) {
        auto held = detail::ReadArgument<V>(L, 3, -1);
        *variable = detail::Param<V>::Use(held);
      };
    }
    info_.AddStaticProperty(name, std::move(property));
    return *this;
  }

  // The getter takes nothing, the setter one value.
  template <class G>
  Class& StaticProperty(std::string_view name, G getter) {
    info_.AddStaticProperty(name, {{}, StaticGetter(getter), {}});
    return *this;
  }
  template <class G, class S>
  Class& StaticProperty(std::string_view name, G getter, S setter) {
    using V = typename detail::Only<typename detail::Callable<S>::Params>::Type;
    info_.AddStaticProperty(name, {{}, StaticGetter(getter), [setter](lua_State* L) {
                                     auto held = detail::ReadArgument<V>(L, 3, -1);
                                     setter(detail::Param<V>::Use(held));
                                   }});
    return *this;
  }

  template <class... A>
  Class& Constructor() {
    static_assert(!kEngineObject, "engine objects are created by the scene graph, not by scripts");
    info_.ConstructorOverloads().functions.push_back(detail::MakeConstructor<T, A...>());
    return *this;
  }

  // Enum("LANGUAGE_TYPE", {{"cn", 1}}) with numbers, or Enum<Language>("Language", {{"cn", Language::cn}}).
  template <class E = long long>
  Class& Enum(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> values) {
    return Enum(name, std::span<const std::pair<std::string_view, E>>(values.begin(), values.size()));
  }
  // The same from a table the type keeps of its names, so that they are written once.
  template <class E>
  Class& Enum(std::string_view name, std::span<const std::pair<std::string_view, E>> values) {
    detail::EnumTable table{std::string(name), {}};
    for (const auto& [key, value] : values)
      table.values.emplace_back(std::string(key), static_cast<long long>(value));
    info_.enums.push_back(std::move(table));
    return *this;
  }

 private:
  // Values held as H, told apart by the object they point to.
  template <class H, class Address, class Read>
  static detail::HeldConversion HeldAs(Address, Read) {
    detail::HeldConversion held;
    held.read = [](lua_State* L, int index) { return std::any(Read{}(L, index)); };
    held.push = [](lua_State* L, const std::any& value) {
      Stack<H>::Push(L, std::any_cast<const H&>(value));
    };
    held.same = [](const std::any& a, const std::any& b) {
      return Address{}(std::any_cast<const H&>(a)) == Address{}(std::any_cast<const H&>(b));
    };
    held.none = [] { return std::any(H()); };
    return held;
  }

  template <class G>
  static std::function<int(lua_State*)> StaticGetter(G getter) {
    return [getter](lua_State* L) {
      decltype(auto) value = getter();
      detail::PushResult<typename detail::Callable<G>::Result>(L, value);
      return 1;
    };
  }

  Binder& binder_;
  detail::ClassInfo& info_;
};

}  // namespace script
