/*
 * Copies fields in two passes over a flat tape of values, because a visitor sees one object at a
 * time. Capture walks the source and appends each value; Apply then walks the target and takes the
 * values back by position, swapping references for their remapped objects on the way. Field names
 * are ignored, so both walks must list the same fields in the same order. The tape lives for one
 * Copy call and is complete before the target is touched.
 */
#include "engine/reflect/FieldCopier.h"

#include <variant>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

namespace {

using Value = std::variant<bool, int, std::int64_t, float, double, std::string, glm::vec2, glm::vec3, glm::vec4,
                           glm::ivec2, glm::ivec3, glm::quat, Color, ObjectHandle, std::shared_ptr<const PrefabAsset>,
                           AssetRefBase, std::size_t>;

// Records the source's fields in visiting order.
class Capture final : public FieldVisitor {
public:
    explicit Capture(std::vector<Value>& tape) : tape_(tape) {}
    void Visit(const char*, bool& v) override { tape_.emplace_back(v); }
    void Visit(const char*, int& v) override { tape_.emplace_back(v); }
    void Visit(const char*, std::int64_t& v) override { tape_.emplace_back(v); }
    void Visit(const char*, float& v) override { tape_.emplace_back(v); }
    void Visit(const char*, double& v) override { tape_.emplace_back(v); }
    void Visit(const char*, std::string& v) override { tape_.emplace_back(v); }
    void Visit(const char*, glm::vec2& v) override { tape_.emplace_back(v); }
    void Visit(const char*, glm::vec3& v) override { tape_.emplace_back(v); }
    void Visit(const char*, glm::vec4& v) override { tape_.emplace_back(v); }
    void Visit(const char*, glm::ivec2& v) override { tape_.emplace_back(v); }
    void Visit(const char*, glm::ivec3& v) override { tape_.emplace_back(v); }
    void Visit(const char*, glm::quat& v) override { tape_.emplace_back(v); }
    void Visit(const char*, Color& v) override { tape_.emplace_back(v); }
    // Enums travel as 64-bit integers, so one variant alternative serves every enum type.
    void VisitEnum(const char*, EnumAccess& e) override { tape_.emplace_back(e.Get()); }
    // Only the handle is recorded; whether it should point at a copy is decided during playback,
    // where the remap table is at hand.
    void VisitRef(const char*, RefBase& r, const RefTarget&) override { tape_.emplace_back(r.Handle()); }
    void VisitPrefab(const char*, PrefabBase& p, const RefTarget&) override { tape_.emplace_back(p.Shared()); }
    void VisitAsset(const char*, AssetRefBase& a, const std::type_info&, bool (*)(const DataAsset*)) override {
        tape_.emplace_back(a);
    }
    void VisitList(const char*, ListAccess& list) override {
        // The length goes ahead of the elements so that playback knows how many to take: a list of
        // the ints 7 and 9 is recorded as 2, 7, 9.
        tape_.emplace_back(list.Size());
        for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    }
    // A nested struct leaves no marker of its own; its fields simply follow on the tape, and Apply
    // descends at the same point.
    void VisitNested(const char*, NestedAccess& n) override { n.Reflect(*this); }

private:
    std::vector<Value>& tape_;
};

// Plays the recorded values back into the target, in the same order.
class Apply final : public FieldVisitor {
public:
    Apply(const std::vector<Value>& tape, const FieldCopier::Remap& remap) : tape_(tape), remap_(remap) {}
    void Visit(const char*, bool& v) override { v = Next<bool>(); }
    void Visit(const char*, int& v) override { v = Next<int>(); }
    void Visit(const char*, std::int64_t& v) override { v = Next<std::int64_t>(); }
    void Visit(const char*, float& v) override { v = Next<float>(); }
    void Visit(const char*, double& v) override { v = Next<double>(); }
    void Visit(const char*, std::string& v) override { v = Next<std::string>(); }
    void Visit(const char*, glm::vec2& v) override { v = Next<glm::vec2>(); }
    void Visit(const char*, glm::vec3& v) override { v = Next<glm::vec3>(); }
    void Visit(const char*, glm::vec4& v) override { v = Next<glm::vec4>(); }
    void Visit(const char*, glm::ivec2& v) override { v = Next<glm::ivec2>(); }
    void Visit(const char*, glm::ivec3& v) override { v = Next<glm::ivec3>(); }
    void Visit(const char*, glm::quat& v) override { v = Next<glm::quat>(); }
    void Visit(const char*, Color& v) override { v = Next<Color>(); }
    void VisitEnum(const char*, EnumAccess& e) override { e.Set(Next<std::int64_t>()); }
    void VisitRef(const char*, RefBase& r, const RefTarget&) override {
        const ObjectHandle h = Next<ObjectHandle>();
        // The table is keyed by index and generation together, so a handle with a reused index but
        // another generation does not match. Index 5 with generation 2 becomes 5 * 2^32 + 2 =
        // 21474836482.
        auto it = remap_.find(FieldCopier::Key(h));
        r = it != remap_.end() ? RefBase(it->second) : RefFromHandle(h);
    }
    void VisitPrefab(const char*, PrefabBase& p, const RefTarget&) override {
        p.SetAsset(Next<std::shared_ptr<const PrefabAsset>>());
    }
    void VisitAsset(const char*, AssetRefBase& a, const std::type_info&, bool (*)(const DataAsset*)) override {
        a = Next<AssetRefBase>();
    }
    void VisitList(const char*, ListAccess& list) override {
        const std::size_t n = Next<std::size_t>();
        // Must come before the loop, since VisitElement indexes the vector directly. It also drops
        // surplus elements the target held; those that remain are overwritten one by one.
        list.Resize(n);
        for (std::size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
    }
    void VisitNested(const char*, NestedAccess& n) override { n.Reflect(*this); }

private:
    template <class T>
    const T& Next() {
        // Running off the end means the target listed more fields than the source. Throwing here
        // or below leaves the fields already visited with their new values.
        if (pos_ >= tape_.size()) throw InvalidOperation("[FieldCopier] Source and target list different fields");
        // get_if matches the exact alternative and converts nothing: an int recorded where the
        // target asks for a float gives null and so throws. The position advances either way.
        const T* v = std::get_if<T>(&tape_[pos_++]);
        if (!v) throw InvalidOperation("[FieldCopier] Source and target fields differ in type");
        return *v;
    }
    static RefBase RefFromHandle(ObjectHandle h) { return Ref<Object>::FromHandle(h); }

    // Held by reference, as is the remap table, so both must outlive the visitor; Next also
    // returns references into the tape, which stays unchanged during playback.
    const std::vector<Value>& tape_;
    const FieldCopier::Remap& remap_;
    std::size_t pos_ = 0;
};

}  // namespace

void FieldCopier::Copy(const std::function<void(FieldVisitor&)>& reflectSource,
                       const std::function<void(FieldVisitor&)>& reflectTarget, const Remap& remap) {
    std::vector<Value> tape;
    Capture capture(tape);
    // Has to finish before playback starts, as Apply reads from the first entry onward and treats
    // a short tape as an error.
    reflectSource(capture);
    Apply apply(tape, remap);
    reflectTarget(apply);
}

}  // namespace engine
