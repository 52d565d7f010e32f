#pragma once
// Names of an enum's values for content files and dumps. An enum becomes reflectable by
// declaring, next to it, a function found by argument-dependent lookup:
//
//     std::span<const engine::EnumEntry> EnumEntries(MyEnum);
//
// returning its values in declaration order. `EnumIsFlags(MyEnum)` returning true (optional)
// lets content combine values as a list of names.
#include <cstdint>
#include <span>

namespace engine {

struct EnumEntry {
    const char* name;
    std::int64_t value;
};

}  // namespace engine
