#pragma once
// FieldDumper: a readable JSON picture of objects for debugging (logs, the console, tests). Values
// are written as content files write them; references show the target's name and class, or
// "(dead)" for a reference whose object is gone.
#include <nlohmann/json.hpp>

namespace engine {

class Component;
class DataAsset;
class GameObject;

class FieldDumper {
public:
    static nlohmann::json Dump(Component& component);
    static nlohmann::json Dump(DataAsset& asset);
    // The object, its components and, recursively, its children.
    static nlohmann::json Dump(GameObject& object);
};

}  // namespace engine
