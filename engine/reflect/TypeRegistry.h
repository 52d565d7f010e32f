#pragma once
// TypeRegistry: the classes content files may name, by full class name written with dots
// ("Voltrik.Managers.UIManager"). Components and data assets register once at start-up, through
// explicit calls (RegisterEngineTypes in engine/app, and the game's own list), never through
// static initialisers. A class that is not registered cannot be loaded from content or cloned.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"

namespace engine {

class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<std::unique_ptr<Component>()> makeComponent;  // null for assets
        std::function<std::shared_ptr<DataAsset>()> makeAsset;      // null for components
    };

    // Registers component class T under T::ClassName. Registering the same class again is a no-op.
    template <class T>
    static void RegisterComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        Entry e;
        e.name = T::ClassName;
        e.type = typeid(T);
        e.makeComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        Add(std::move(e));
    }

    template <class T>
    static void RegisterAsset() {
        static_assert(std::is_base_of_v<DataAsset, T>);
        Entry e;
        e.name = T::ClassName;
        e.type = typeid(T);
        e.makeAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
        Add(std::move(e));
    }

    static const Entry* FindByName(const std::string& name);
    static const Entry* FindByType(std::type_index type);
    // The registered name of a type, or the demangled C++ name when unregistered.
    static std::string NameOf(std::type_index type);

private:
    static void Add(Entry entry);
};

}  // namespace engine
