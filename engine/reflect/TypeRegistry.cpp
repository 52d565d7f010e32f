/*
 * Stores registered classes in two tables, from name to entry and from type to name. Add fills
 * both, FindByType goes through the name to reach the entry, and NameOf falls back on the C++ name
 * for types without one.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {
struct Tables {
    std::unordered_map<std::string, TypeRegistry::Entry> byName;
    std::unordered_map<std::type_index, std::string> nameByType;
};
// The tables are built on first use, so they exist however early a registration runs.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

void TypeRegistry::Add(Entry entry) {
    Tables& t = tables();
    auto existing = t.byName.find(entry.name);
    if (existing != t.byName.end()) {
        // Repeating a registration is harmless; the same name for another type is an error.
        if (existing->second.type == entry.type) return;
        throw InvalidOperation("[TypeRegistry] Two classes registered as \"" + entry.name + "\"");
    }
    t.nameByType.emplace(entry.type, entry.name);
    // Copied first, because the entry holding the name is moved in the same call.
    std::string name = entry.name;
    t.byName.emplace(std::move(name), std::move(entry));
}

const TypeRegistry::Entry* TypeRegistry::FindByName(const std::string& name) {
    Tables& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const TypeRegistry::Entry* TypeRegistry::FindByType(std::type_index type) {
    Tables& t = tables();
    auto it = t.nameByType.find(type);
    return it == t.nameByType.end() ? nullptr : FindByName(it->second);
}

std::string TypeRegistry::NameOf(std::type_index type) {
    Tables& t = tables();
    auto it = t.nameByType.find(type);
    if (it != t.nameByType.end()) return it->second;
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into cpp and then freed.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string cpp = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Written with dots, like registered names.
    std::string name;
    name.reserve(cpp.size());
    for (std::size_t i = 0; i < cpp.size(); ++i) {
        // Turns game::ui::Panel into game.ui.Panel.
        if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
            name.push_back('.');
            ++i;
        } else {
            name.push_back(cpp[i]);
        }
    }
    return name;
}

}  // namespace engine
