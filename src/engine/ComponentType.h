// Registry of component types by short and full type name, with factories, so that scenes, templates
// and scripts can add and look up components by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class FieldList;
struct ComponentType;

namespace detail {
// A new field list holding the base type's fields (none without a base).
std::shared_ptr<FieldList> InheritFields(const ComponentType* base);
}  // namespace detail

struct ComponentType {
  std::string name;      // short name, e.g. "Button"
  std::string fullName;  // full name, e.g. "engine.UI.Button"
  const ComponentType* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::shared_ptr<FieldList> fields;                   // serialised fields: the base's, then its own

  bool IsA(const ComponentType& other) const;

  template <class T>
  static ComponentType Make(std::string name, std::string fullName, const ComponentType* base) {
    ComponentType type;
    type.name = std::move(name);
    type.fullName = std::move(fullName);
    type.base = base;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      type.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    type.fields = detail::InheritFields(base);
    if constexpr (requires(FieldList & f) { T::DescribeFields(f); }) {
      if (DeclaresOwnFields<T>()) T::DescribeFields(*type.fields);
    }
    return type;
  }

 private:
  // A type that declares no DescribeFields of its own finds its base's by name; that one ran already.
  template <class T>
  static bool DeclaresOwnFields() {
    using Describe = void (*)(FieldList&);
    if constexpr (
        requires { typename T::Super; } && requires(FieldList & f) { T::Super::DescribeFields(f); }) {
      return static_cast<Describe>(&T::DescribeFields) != static_cast<Describe>(&T::Super::DescribeFields);
    } else {
      return true;
    }
  }
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Keeps the type for the life of the process and returns the kept record.
  const ComponentType& Add(ComponentType type);
  // Finds by full name first, then by short name.
  const ComponentType* Find(std::string_view name) const;
  std::vector<const ComponentType*> All() const;

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
};

}  // namespace engine

// Inside the class body of every component type: KEEL_COMPONENT(Button, Component). The registry may
// reach a private static DescribeFields(engine::FieldList&).
#define KEEL_COMPONENT(Type, BaseType)                      \
  friend struct ::engine::ComponentType;                    \
                                                            \
 public:                                                    \
  using Super = BaseType;                                   \
  static const ::engine::ComponentType& StaticType();       \
  const ::engine::ComponentType& GetType() const override { \
    return Type::StaticType();                              \
  }                                                         \
                                                            \
 private:

// In the component's .cpp: KEEL_REGISTER_COMPONENT(Button, "engine.UI.Button"). The type enters the
// registry the first time StaticType() runs; each library lists its types in one registration function
// so that static linking never drops a type that is only named in data.
#define KEEL_REGISTER_COMPONENT(Type, FullName)                                            \
  const ::engine::ComponentType& Type::StaticType() {                                      \
    static const ::engine::ComponentType& type = ::engine::TypeRegistry::Instance().Add(   \
        ::engine::ComponentType::Make<Type>(#Type, FullName, &Type::Super::StaticType())); \
    return type;                                                                           \
  }
