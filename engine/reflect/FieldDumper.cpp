/*
 * Turns components, assets and whole object trees into JSON. Each Dump overload builds a JSON
 * object; those for components and assets add the class name and let Reflect drive a Writer that
 * fills in the fields, while the one for game objects gathers its components' dumps and calls
 * itself for the children. Writer keeps a stack of open containers, and Put adds each value to the
 * one on top, so nested lists and structs end up inside their parents.
 */
#include "engine/reflect/FieldDumper.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

using nlohmann::json;

namespace {

class Writer final : public FieldVisitor {
public:
    // The stack holds plain pointers and owns nothing; the caller's object sits at the bottom and
    // must outlive the visitor.
    explicit Writer(json& out) { stack_.push_back(&out); }

    void Visit(const char* n, bool& v) override { Put(n, v); }
    void Visit(const char* n, int& v) override { Put(n, v); }
    void Visit(const char* n, std::int64_t& v) override { Put(n, v); }
    void Visit(const char* n, float& v) override { Put(n, v); }
    void Visit(const char* n, double& v) override { Put(n, v); }
    void Visit(const char* n, std::string& v) override { Put(n, v); }
    void Visit(const char* n, glm::vec2& v) override { Put(n, json::array({v.x, v.y})); }
    void Visit(const char* n, glm::vec3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
    void Visit(const char* n, glm::vec4& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    void Visit(const char* n, glm::ivec2& v) override { Put(n, json::array({v.x, v.y})); }
    void Visit(const char* n, glm::ivec3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
    // Written as x, y, z, w, although glm's quaternion constructor takes w first.
    void Visit(const char* n, glm::quat& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    void Visit(const char* n, Color& v) override { Put(n, json::array({v.r, v.g, v.b, v.a})); }
    void VisitEnum(const char* n, EnumAccess& e) override {
        for (const EnumEntry& entry : e.Entries())
            if (entry.value == e.Get()) return Put(n, entry.name);
        // A value that equals no single entry is written as its number: with entries 1 and 2, a
        // value of 3 comes out as 3.
        Put(n, e.Get());
    }
    void VisitRef(const char* n, RefBase& r, const RefTarget&) override {
        // A reference that was never set gives null, which keeps it distinct from one whose object
        // has since gone.
        if (!r.IsSet()) return Put(n, nullptr);
        Object* obj = r.GetObject();
        if (!obj) return Put(n, "(dead)");
        std::string what = obj->GetName();
        // A component is shown by its owner's name plus its class, since several components can
        // share one game object.
        if (auto* c = dynamic_cast<Component*>(obj)) what = c->gameObject()->GetName() + " (" + c->GetClassName() + ")";
        Put(n, what);
    }
    void VisitPrefab(const char* n, PrefabBase& p, const RefTarget&) override {
        if (!p) return Put(n, nullptr);
        Put(n, p.Path());
    }
    void VisitAsset(const char* n, AssetRefBase& a, const std::type_info&, bool (*)(const DataAsset*)) override {
        if (!a) return Put(n, nullptr);
        Put(n, a.GetAsset()->AssetPath());
    }
    void VisitList(const char* n, ListAccess& list) override {
        json arr = json::array();
        stack_.push_back(&arr);
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
        // The local array has to leave the stack before Put, or it would be added to itself rather
        // than to its parent.
        stack_.pop_back();
        Put(n, std::move(arr));
    }
    void VisitNested(const char* n, NestedAccess& nested) override {
        json obj = json::object();
        stack_.push_back(&obj);
        nested.Reflect(*this);
        stack_.pop_back();
        Put(n, std::move(obj));
    }

private:
    void Put(const char* name, json value) {
        json& top = *stack_.back();
        // List elements are visited with a null name, and then the container on top is the array
        // opened by VisitList. Named values go into an object, where a repeated name replaces the
        // earlier value.
        if (name) {
            top[name] = std::move(value);
        } else {
            top.push_back(std::move(value));
        }
    }
    std::vector<json*> stack_;
};

}  // namespace

json FieldDumper::Dump(Component& component) {
    json out = json::object();
    out["type"] = component.GetClassName();
    // Written only when it departs from the usual state, which keeps dumps short; the same goes
    // for "active", "layer" and "children" below.
    if (!component.IsEnabledSelf()) out["enabled"] = false;
    Writer w(out);
    component.Reflect(w);
    return out;
}

json FieldDumper::Dump(DataAsset& asset) {
    json out = json::object();
    out["type"] = asset.GetClassName();
    Writer w(out);
    asset.Reflect(w);
    return out;
}

json FieldDumper::Dump(GameObject& object) {
    json out = json::object();
    out["name"] = object.GetName();
    if (!object.activeSelf()) out["active"] = false;
    if (object.layer != 0) out["layer"] = object.layer;
    json components = json::array();
    for (Component* c : object.GetAllComponents()) components.push_back(Dump(*c));
    out["components"] = std::move(components);
    if (object.ChildCount() > 0) {
        json children = json::array();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) children.push_back(Dump(*object.GetChild(i)));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace engine
