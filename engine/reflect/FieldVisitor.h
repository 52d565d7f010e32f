#pragma once
// FieldVisitor: the one description of a class's authored fields. Each reflectable class has a
// plain `void Reflect(FieldVisitor& v)` that names its fields in order:
//
//     void Reflect(FieldVisitor& v) override {
//         Base::Reflect(v);
//         v.Field("baseDpi", baseDpi);
//         v.Field("overlay", overlay);      // Ref<LoadingScreen>
//         v.Field("heroPrefabs", heroPrefabs);  // std::vector<Prefab<Unit>>
//         v.Field("speed", speed, FieldRule::NonNegative());  // the values content may give
//     }
//
// The same list drives loading from JSON, cloning (with reference remapping), and debug dumps;
// each of those is a FieldVisitor subclass. Supported field types: bool, int, std::int64_t,
// float, double, std::string, glm vec2/3/4, ivec2/3, quat, Color, reflectable enums (see
// EnumEntry.h), Ref<T> to objects and components, Prefab<T>, AssetRef<T>, std::vector of any of
// these, and nested plain structs that have their own Reflect(FieldVisitor&).
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumEntry.h"
#include "engine/reflect/FieldRule.h"
#include "engine/reflect/RefTarget.h"

namespace engine {

class FieldVisitor;

// Type-erased access to an enum field.
class EnumAccess {
public:
    virtual ~EnumAccess() = default;
    virtual std::int64_t Get() const = 0;
    virtual void Set(std::int64_t value) = 0;
    virtual std::span<const EnumEntry> Entries() const = 0;
    virtual bool IsFlags() const = 0;
};

// Type-erased access to a list field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    // Visits element `index` as a field without a name.
    virtual void VisitElement(FieldVisitor& visitor, std::size_t index) = 0;
};

// Type-erased access to a nested struct.
class NestedAccess {
public:
    virtual ~NestedAccess() = default;
    virtual void Reflect(FieldVisitor& visitor) = 0;
};

template <class E>
bool EnumIsFlags(E) { return false; }

namespace detail {
template <class T>
concept HasReflect = requires(T& t, FieldVisitor& v) { t.Reflect(v); };
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T>
struct IsPrefab : std::false_type {};
template <class T>
struct IsPrefab<Prefab<T>> : std::true_type { using Target = T; };
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type { using Target = T; };
}  // namespace detail

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Visits one field.
    template <class T>
    void Field(const char* name, T& value);
    // Visits one field whose numbers must keep to `rule` (see FieldRule.h).
    template <class T>
    void Field(const char* name, T& value, const FieldRule& rule);
    // Visits one list element (a field without a name) under its list's rule.
    template <class T>
    void Element(T& value);

    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, std::int64_t& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, double& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, glm::vec2& v) = 0;
    virtual void Visit(const char* name, glm::vec3& v) = 0;
    virtual void Visit(const char* name, glm::vec4& v) = 0;
    virtual void Visit(const char* name, glm::ivec2& v) = 0;
    virtual void Visit(const char* name, glm::ivec3& v) = 0;
    virtual void Visit(const char* name, glm::quat& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    virtual void VisitEnum(const char* name, EnumAccess& value) = 0;
    virtual void VisitRef(const char* name, RefBase& ref, const RefTarget& target) = 0;
    virtual void VisitPrefab(const char* name, PrefabBase& prefab, const RefTarget& rootType) = 0;
    virtual void VisitAsset(const char* name, AssetRefBase& asset, const std::type_info& type,
                            bool (*accepts)(const DataAsset*)) = 0;
    virtual void VisitList(const char* name, ListAccess& list) = 0;
    virtual void VisitNested(const char* name, NestedAccess& nested) = 0;

    // A check beyond a FieldRule (values that depend on each other, list entries that must be
    // set), made by the class right after visiting the field: a visitor that reads content fails
    // with `problem` as an error naming the file and the field `name`; every other visitor
    // ignores it (clones and dumps copy values that were checked when read).
    virtual void RejectField(const char* name, const std::string& problem) {
        (void)name;
        (void)problem;
    }

protected:
    // The rule of the field being visited; null when it has none.
    const FieldRule* Rule() const { return rule_; }

private:
    template <class T>
    void Dispatch(const char* name, T& value);

    const FieldRule* rule_ = nullptr;
};

namespace detail {

template <class E>
class EnumAccessOf final : public EnumAccess {
public:
    explicit EnumAccessOf(E& e) : e_(e) {}
    std::int64_t Get() const override { return static_cast<std::int64_t>(e_); }
    void Set(std::int64_t v) override { e_ = static_cast<E>(v); }
    std::span<const EnumEntry> Entries() const override { return EnumEntries(E{}); }
    bool IsFlags() const override { return EnumIsFlags(E{}); }

private:
    E& e_;
};

template <class T>
class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(std::vector<T>& v) : v_(v) {}
    std::size_t Size() const override { return v_.size(); }
    void Resize(std::size_t size) override { v_.resize(size); }
    void VisitElement(FieldVisitor& visitor, std::size_t index) override { visitor.Element(v_[index]); }

private:
    std::vector<T>& v_;
};

template <class T>
class NestedAccessOf final : public NestedAccess {
public:
    explicit NestedAccessOf(T& t) : t_(t) {}
    void Reflect(FieldVisitor& visitor) override { t_.Reflect(visitor); }

private:
    T& t_;
};

}  // namespace detail

namespace detail {
// Sets the rule of the field being visited, and restores the enclosing one however the visit ends.
class RuleScope {
public:
    RuleScope(const FieldRule*& slot, const FieldRule* rule) : slot_(slot), outer_(slot) { slot_ = rule; }
    ~RuleScope() { slot_ = outer_; }
    RuleScope(const RuleScope&) = delete;
    RuleScope& operator=(const RuleScope&) = delete;

private:
    const FieldRule*& slot_;
    const FieldRule* outer_;
};
}  // namespace detail

template <class T>
void FieldVisitor::Field(const char* name, T& value) {
    detail::RuleScope scope(rule_, nullptr);
    Dispatch(name, value);
}

template <class T>
void FieldVisitor::Field(const char* name, T& value, const FieldRule& rule) {
    detail::RuleScope scope(rule_, &rule);
    Dispatch(name, value);
}

template <class T>
void FieldVisitor::Element(T& value) {
    Dispatch(nullptr, value);
}

template <class T>
void FieldVisitor::Dispatch(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        detail::EnumAccessOf<T> access(value);
        VisitEnum(name, access);
    } else if constexpr (detail::IsVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>, "use std::vector<char> for lists of flags");
        detail::ListAccessOf<typename T::value_type> access(value);
        VisitList(name, access);
    } else if constexpr (detail::IsRef<T>::value) {
        VisitRef(name, value, RefTarget::Of<typename detail::IsRef<T>::Target>());
    } else if constexpr (detail::IsPrefab<T>::value) {
        VisitPrefab(name, value, RefTarget::Of<typename detail::IsPrefab<T>::Target>());
    } else if constexpr (detail::IsAssetRef<T>::value) {
        using A = typename detail::IsAssetRef<T>::Target;
        VisitAsset(name, value, typeid(A), [](const DataAsset* a) { return dynamic_cast<const A*>(a) != nullptr; });
    } else if constexpr (detail::HasReflect<T>) {
        detail::NestedAccessOf<T> access(value);
        VisitNested(name, access);
    } else {
        Visit(name, value);
    }
}

}  // namespace engine
