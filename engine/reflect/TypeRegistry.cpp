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
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

void TypeRegistry::Add(Entry entry) {
    Tables& t = tables();
    auto existing = t.byName.find(entry.name);
    if (existing != t.byName.end()) {
        if (existing->second.type == entry.type) return;
        throw InvalidOperation("[TypeRegistry] Two classes registered as \"" + entry.name + "\"");
    }
    t.nameByType.emplace(entry.type, entry.name);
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
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Written with dots, like registered names.
    for (std::size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos))
        name.replace(pos, 2, ".");
    return name;
}

}  // namespace engine
