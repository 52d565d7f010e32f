/*
 * Copies a hierarchy in two passes. The first builds objects and components depth first, recording
 * which copy belongs to which source. The second copies the reflected fields pair by pair, using
 * that record to redirect references.
 */
#include "engine/core/ObjectCloner.h"

#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

struct Pair {
    Component* source;
    Component* copy;
};

// Returns the copy of one object with its subtree. `remap` and `pairs` are shared by the whole
// recursion, and the raw pointers in them stay owned by the returned tree.
std::unique_ptr<GameObject> CopyStructure(const GameObject& src, FieldCopier::Remap& remap, std::vector<Pair>& pairs) {
    std::unique_ptr<GameObject> dst = GameObject::CreateDetached(src.GetName(), src.transform()->IsRectTransform());
    dst->layer = src.layer;
    dst->SetActive(src.activeSelf());
    remap[FieldCopier::Key(src.Handle())] = dst.get();
    remap[FieldCopier::Key(src.transform()->Handle())] = dst->transform();
    pairs.push_back({src.transform(), dst->transform()});
    for (Component* c : src.GetAllComponents()) {
        // CreateDetached already made the copy's transform, which was paired above.
        if (c == src.transform()) continue;
        // Looks up the component's dynamic class, so a derived component is made as itself and not
        // as its base.
        const TypeRegistry::Entry* entry = TypeRegistry::FindByType(typeid(*c));
        if (!entry || !entry->makeComponent)
            throw ContentError("Can't clone \"" + src.GetName() + "\": component class " + c->GetClassName() +
                               " is not registered");
        std::unique_ptr<Component> copy = entry->makeComponent();
        if (auto* b = dynamic_cast<Behaviour*>(copy.get())) b->SetEnabled(c->IsEnabledSelf());
        Component* raw = dst->AddComponent(std::move(copy));
        remap[FieldCopier::Key(c->Handle())] = raw;
        pairs.push_back({c, raw});
    }
    for (std::size_t i = 0; i < src.ChildCount(); ++i) {
        const GameObject* child = src.GetChild(i);
        // A child already marked for destruction gets neither a copy nor an entry in `remap`.
        if (child->IsDestroyPending()) continue;
        dst->AttachChild(CopyStructure(*child, remap, pairs));
    }
    return dst;
}

}  // namespace

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& source, FieldCopier::Remap* remapOut) {
    FieldCopier::Remap remap;
    std::vector<Pair> pairs;
    std::unique_ptr<GameObject> root = CopyStructure(source, remap, pairs);
    // Fields after structure: every reference into the hierarchy has its copy by now.
    for (const Pair& p : pairs)
        FieldCopier::Copy([&p](FieldVisitor& v) { p.source->Reflect(v); }, [&p](FieldVisitor& v) { p.copy->Reflect(v); },
                          remap);
    // Handed over only once all fields are copied, so the caller's map is untouched if cloning
    // throws.
    if (remapOut) *remapOut = std::move(remap);
    return root;
}

}  // namespace engine
