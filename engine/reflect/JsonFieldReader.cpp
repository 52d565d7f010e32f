/*
 * Fills C++ fields from JSON by acting as the visitor that the callback given to Read drives. Each
 * visit puts the field name on path_, asks Take for the JSON value, which also marks the name as
 * claimed in the top frame, then converts the value and writes it; an absent value leaves the
 * field alone. Lists and nested objects push a frame of their own while their contents are read,
 * so the top of frames_ is the place being read. Problems end in Fail, which throws with a
 * location built from file_, where_ and path_.
 */
#include "engine/reflect/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Exceptions.h"
#include "engine/core/JsonText.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {
const char* KindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        // Integer, unsigned and float values are separate JSON types but share this wording.
        default: return "a number";
    }
}
}  // namespace

JsonFieldReader::JsonFieldReader(const json& object, std::string file, std::string where, IdLookup ids)
    : file_(std::move(file)), where_(std::move(where)), ids_(std::move(ids)) {
    // Only the address of the JSON object is kept, so the object must outlive the reader. This
    // root frame stays at the bottom of the stack, and its element is null because it is no list
    // item.
    frames_.push_back({&object, {}, nullptr});
}

void JsonFieldReader::Read(const std::function<void(FieldVisitor&)>& reflect, const std::set<std::string>& reserved) {
    // This refers to the JSON value and not to the frame, so it stays valid when frames_ grows
    // during the callback.
    const json& obj = *frames_.back().object;
    if (!obj.is_object()) Fail(std::string("expected an object, found ") + KindOf(obj));
    // The callback must run before the loop below, because its visits are what fill the claimed
    // set. Fields are therefore already written when an unknown member makes the read fail.
    reflect(*this);
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // A misspelt member is claimed by no visit, so it stops the load here instead of silently
        // leaving the real field at its default.
        if (reserved.count(it.key()) || frames_.back().claimed.count(it.key())) continue;
        Fail("unknown field " + JsonText::Quote(it.key()));
    }
}

std::string JsonFieldReader::FieldPath() const {
    std::string out;
    for (const auto& p : path_) {
        // List indexes attach without a dot: the parts "items", "[2]" and "pos" give items[2].pos.
        if (!p.empty() && p.front() == '[') {
            out += p;
        } else {
            if (!out.empty()) out += '.';
            out += p;
        }
    }
    return out;
}

void JsonFieldReader::Fail(const std::string& problem) const {
    std::string msg = Content::DisplayPath(file_) + ": " + where_;
    const std::string field = FieldPath();
    // With no object name the message runs straight from the file to the field, so the comma is
    // left out. A problem with the object as a whole has an empty path and names no field.
    if (!field.empty()) msg += (where_.empty() ? "field \"" : ", field \"") + field + "\"";
    throw ContentError(msg + ": " + problem);
}

// Finds the value for a visit and records that the field exists. The result points into the JSON
// document, and null tells the caller to keep the field's present value.
const json* JsonFieldReader::Take(const char* name) {
    Frame& f = frames_.back();
    // List items are visited without a name and take their value from the frame that VisitList
    // pushed. In other frames element is null, so a visit without a name there counts as absent.
    if (!name) return f.element;
    f.claimed.insert(name);
    auto it = f.object->find(name);
    if (it == f.object->end()) return nullptr;
    return &*it;
}

// The base of the numeric reads: Float and Whole both start here, so a wrong type or a non-finite
// value is refused before they compare ranges or cast.
double JsonFieldReader::Number(const json& j, const char* what) const {
    if (!j.is_number()) Fail(std::string("expected ") + what + ", found " + KindOf(j));
    const double d = j.get<double>();
    if (!std::isfinite(d)) Fail("expected a finite number");
    return d;
}

void JsonFieldReader::Check(double value, const json& found) const {
    // Fields without a declared rule accept what the type checks let through. For vectors, colours
    // and quaternions this runs once per component, so the rule applies to each number by itself.
    if (const FieldRule* rule = Rule(); rule && !rule->Accepts(value))
        Fail("expected " + rule->Describe() + ", found " + JsonText::Excerpt(found));
}

float JsonFieldReader::Float(const json& j) const {
    const double d = Number(j, "a number");
    // The range is tested on the double, before the cast: 1e39 is a valid double but lies beyond
    // the largest float, about 3.4e38.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail("number " + JsonText::Excerpt(j) + " is out of range for a 32-bit float");
    Check(d, j);
    return static_cast<float>(d);
}

// Accepts whole numbers however they are written, so 3 and 3.0 both give 3 while 2.5 fails. The
// double serves for the wholeness and range tests; integers are read again from the JSON, since a
// double is exact for every whole number only up to 2^53.
std::int64_t JsonFieldReader::Whole(const json& j, double lowest, double highest) const {
    const double d = Number(j, "a whole number");
    if (std::floor(d) != d) Fail("expected a whole number, found " + JsonText::Excerpt(j));
    std::int64_t v = 0;
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Without this branch a number above the signed maximum, such as 2^63, would skip the check
    // and wrap to a negative value.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail("number " + JsonText::Excerpt(j) + " is out of range for a 64-bit integer");
        v = j.get<std::int64_t>();
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else {
        // A float is converted only once it is known to fit: the cast of a larger one is undefined.
        if (!(d >= -0x1p63 && d < 0x1p63))
            Fail("number " + JsonText::Excerpt(j) + " is out of range for a 64-bit integer");
        v = static_cast<std::int64_t>(d);
    }
    // For 64-bit fields the limits are -2^63 and 2^63. The largest int64 rounds up to exactly 2^63
    // as a double, so the strict comparison still lets it pass. For int fields this is what keeps
    // the later cast to int from changing the value.
    if (static_cast<double>(v) < lowest || static_cast<double>(v) > highest)
        Fail("number " + JsonText::Excerpt(j) + " is out of range for a " + (highest > 0x1p32 ? "64" : "32") +
             "-bit integer");
    Check(static_cast<double>(v), j);
    return v;
}

// RAII: the field name on the message path while a field is read.
struct PathScope {
    // A name wins over an index. With neither, as when a list item is visited without a name,
    // nothing is pushed, because VisitList has already put the index on the path.
    PathScope(std::vector<std::string>& path, const char* name, std::size_t index = 0, bool isElement = false)
        : path_(path), pushed_(name != nullptr || isElement) {
        if (name) path_.emplace_back(name);
        else if (isElement) path_.push_back("[" + std::to_string(index) + "]");
    }
    // Also runs while an exception unwinds. Fail has copied the path into its message by then, so
    // popping here loses nothing.
    ~PathScope() {
        if (pushed_) path_.pop_back();
    }
    std::vector<std::string>& path_;
    // Remembers whether the constructor pushed, so that the destructor never removes a part
    // belonging to an outer scope.
    bool pushed_;
};

// Lets the code being visited report a problem of its own with the same file and field location as
// the reader's errors.
void JsonFieldReader::RejectField(const char* name, const std::string& problem) {
    PathScope scope(path_, name);
    Fail(problem);
}

void JsonFieldReader::Visit(const char* name, bool& v) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_boolean()) Fail(std::string("expected true or false, found ") + KindOf(*j));
    v = j->get<bool>();
}

void JsonFieldReader::Visit(const char* name, int& v) {
    PathScope scope(path_, name);
    if (const json* j = Take(name))
        v = static_cast<int>(Whole(*j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void JsonFieldReader::Visit(const char* name, std::int64_t& v) {
    PathScope scope(path_, name);
    // These limits cover the whole int64 range, so the range tests inside Whole decide.
    if (const json* j = Take(name)) v = Whole(*j, -0x1p63, 0x1p63);
}

void JsonFieldReader::Visit(const char* name, float& v) {
    PathScope scope(path_, name);
    if (const json* j = Take(name)) v = Float(*j);
}

void JsonFieldReader::Visit(const char* name, double& v) {
    PathScope scope(path_, name);
    if (const json* j = Take(name)) {
        v = Number(*j, "a number");
        // Doubles skip the 32-bit range test that Float makes, so the rule is checked here
        // directly.
        Check(v, *j);
    }
}

void JsonFieldReader::Visit(const char* name, std::string& v) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_string()) Fail(std::string("expected a string, found ") + KindOf(*j));
    v = j->get<std::string>();
}

template <int N, class V>
void JsonFieldReader::ReadVector(const char* name, V& v, bool integral) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_array() || j->size() != static_cast<std::size_t>(N))
        Fail("expected a list of " + std::to_string(N) + " numbers, found " + JsonText::Excerpt(*j));
    for (int i = 0; i < N; ++i) {
        const json& c = (*j)[static_cast<std::size_t>(i)];
        if (integral) {
            v[i] = static_cast<typename V::value_type>(
                Whole(c, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else {
            v[i] = static_cast<typename V::value_type>(Float(c));
        }
    }
}

void JsonFieldReader::Visit(const char* name, glm::vec2& v) { ReadVector<2>(name, v, false); }
void JsonFieldReader::Visit(const char* name, glm::vec3& v) { ReadVector<3>(name, v, false); }
void JsonFieldReader::Visit(const char* name, glm::vec4& v) { ReadVector<4>(name, v, false); }
void JsonFieldReader::Visit(const char* name, glm::ivec2& v) { ReadVector<2>(name, v, true); }
void JsonFieldReader::Visit(const char* name, glm::ivec3& v) { ReadVector<3>(name, v, true); }

void JsonFieldReader::Visit(const char* name, glm::quat& v) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_array() || (j->size() != 3 && j->size() != 4))
        Fail("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w], found " + JsonText::Excerpt(*j));
    // The fourth entry is only a placeholder for the three-number form, which returns before it is
    // used.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j->size(); ++i) c[i] = Float((*j)[i]);
    if (j->size() == 3) {
        v = Quaternion::Euler(glm::vec3(c[0], c[1], c[2]));
        return;
    }
    // The length in double: squares of large floats overflow, and a zero length is no rotation.
    double length = 0.0;
    for (float x : c) length += static_cast<double>(x) * static_cast<double>(x);
    length = std::sqrt(length);
    // Lengths up to 1e-6 count as zero, since dividing by them would give a meaningless direction.
    // Longer ones are normalised: [0, 0, 0, 2] has length 2 and becomes the identity [0, 0, 0, 1].
    if (!(length > 1e-6)) Fail("a quaternion of length 0 is no rotation, found " + JsonText::Excerpt(*j));
    // The constructor is given w first, while the JSON list and c hold it last.
    v = glm::quat(static_cast<float>(c[3] / length), static_cast<float>(c[0] / length), static_cast<float>(c[1] / length),
                  static_cast<float>(c[2] / length));
}

void JsonFieldReader::Visit(const char* name, Color& v) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (j->is_string()) {
        const std::string s = j->get<std::string>();
        // Length, leading # and hex digits are all checked before parsing, so stoi below gets
        // exactly two hex digits and cannot throw or accept a sign or a space.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + JsonText::Excerpt(*j));
        auto channel = [&s](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        // Each channel starts at an odd position after the #: "#FF8000" gives 255, 128 and 0, so
        // about 1.0, 0.502 and 0.0, with alpha 1 because the two extra digits are absent.
        v = Color(channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f);
        return;
    }
    if (!j->is_array() || (j->size() != 3 && j->size() != 4))
        Fail("expected a colour [r, g, b, a] or \"#RRGGBB\", found " + JsonText::Excerpt(*j));
    // Alpha is opaque unless a fourth number is given. List channels are passed on as read,
    // without clamping to 0 to 1.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j->size(); ++i) c[i] = Float((*j)[i]);
    v = Color(c[0], c[1], c[2], c[3]);
}

void JsonFieldReader::VisitEnum(const char* name, EnumAccess& value) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    std::int64_t allFlags = 0;
    // The union of all entry values, used to test numeric flags. With entries 1, 2 and 4 it is 7,
    // so 5 passes and 8 fails because its bit lies outside.
    for (const EnumEntry& e : value.Entries()) allFlags |= e.value;
    auto names = [&value] {
        std::string out;
        for (const EnumEntry& e : value.Entries()) out += std::string(out.empty() ? "" : ", ") + e.name;
        return out;
    };
    // Turns one name or number into its integer value, or fails. It serves both a single value and
    // each item of a flag list, so a list may mix names and numbers.
    auto byName = [&](const json& item) -> std::int64_t {
        if (item.is_number()) {
            const std::int64_t n = Whole(item, -0x1p63, 0x1p63);
            // An integer must be one of the values, or for flags a combination of them.
            const std::span<const EnumEntry> entries = value.Entries();
            if (value.IsFlags() && (n < 0 || (n & ~allFlags) != 0))
                Fail("the number " + JsonText::Excerpt(item) + " is not a combination of the flags " + names());
            if (!value.IsFlags() &&
                std::none_of(entries.begin(), entries.end(), [n](const EnumEntry& e) { return e.value == n; }))
                Fail("the number " + JsonText::Excerpt(item) + " is not a value of this field (expected one of " +
                     names() + ")");
            return n;
        }
        if (!item.is_string()) Fail(std::string("expected a value name, found ") + KindOf(item));
        const std::string s = item.get<std::string>();
        for (const EnumEntry& e : value.Entries())
            if (s == e.name) return e.value;
        Fail("unknown value " + JsonText::Excerpt(item) + " (expected one of " + names() + ")");
    };
    if (j->is_array()) {
        if (!value.IsFlags()) Fail("a list of values is only allowed for flags");
        std::int64_t bits = 0;
        // Items are combined with OR, so duplicates do no harm and an empty list gives 0. Set is
        // called only after every item has been read, so a bad item leaves the field unchanged.
        for (const json& item : *j) bits |= byName(item);
        value.Set(bits);
        return;
    }
    value.Set(byName(*j));
}

void JsonFieldReader::VisitRef(const char* name, RefBase& ref, const RefTarget& target) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        // An explicit null clears the reference, unlike an absent member, which leaves it as it
        // was.
        ref = RefBase();
        return;
    }
    if (!j->is_string()) Fail(std::string("expected an object id, found ") + KindOf(*j));
    const std::string id = j->get<std::string>();
    // The lookup may be empty, in which case every id is reported as not found.
    Object* obj = ids_ ? ids_(id) : nullptr;
    if (!obj) Fail("no object or component with id " + JsonText::Quote(id) + " in this file");
    const std::string wanted = TypeRegistry::NameOf(*target.type);
    // The object is tried as it stands first, so an id that names a component directly is used
    // unchanged. Only when that fails is a GameObject's id exchanged for its matching component.
    if (!target.accepts(obj)) {
        auto* go = dynamic_cast<GameObject*>(obj);
        if (target.isComponent && go) {
            Component* c = target.fromObject(go);
            if (!c) Fail("object " + JsonText::Quote(id) + " has no " + wanted);
            obj = c;
        } else {
            Fail(JsonText::Quote(id) + " is not a " + wanted);
        }
    }
    ref = RefBase(obj);
}

void JsonFieldReader::VisitPrefab(const char* name, PrefabBase& prefab, const RefTarget& rootType) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        prefab = PrefabBase();
        return;
    }
    if (!j->is_string()) Fail(std::string("expected a template path, found ") + KindOf(*j));
    std::shared_ptr<const PrefabAsset> asset;
    try {
        asset = ContentLoader::LoadPrefab(j->get<std::string>());
    } catch (const ContentError& e) {
        // The inner message is kept inside the new one, so the error shows both the field that
        // asked for the template and what went wrong in it.
        Fail("template " + JsonText::Quote(j->get<std::string>()) + " failed to load: " + e.what());
    }
    // The root must be the wanted type itself or carry the wanted component. isComponent is tested
    // first because fromObject is null for targets that are not components.
    if (!rootType.accepts(asset->root.get()) && !(rootType.isComponent && rootType.fromObject(asset->root.get())))
        Fail("template " + JsonText::Quote(j->get<std::string>()) + " has no " + TypeRegistry::NameOf(*rootType.type) +
             " on its root");
    prefab = PrefabBase(asset);
}

void JsonFieldReader::VisitAsset(const char* name, AssetRefBase& asset, const std::type_info& type,
                                 bool (*accepts)(const DataAsset*)) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
        asset = AssetRefBase();
        return;
    }
    if (!j->is_string()) Fail(std::string("expected an asset path, found ") + KindOf(*j));
    std::shared_ptr<DataAsset> loaded;
    try {
        loaded = ContentLoader::LoadAsset(j->get<std::string>());
    } catch (const ContentError& e) {
        Fail("asset " + JsonText::Quote(j->get<std::string>()) + " failed to load: " + e.what());
    }
    // The path may load correctly and still give an asset of another class, so the type is checked
    // before the reference is stored.
    if (!accepts(loaded.get()))
        Fail("asset " + JsonText::Quote(j->get<std::string>()) + " is a " + loaded->GetClassName() + ", not a " +
             TypeRegistry::NameOf(type));
    // A reference back to an asset that is still loading closes a cycle; owning it would leak.
    asset = ContentLoader::IsLoading(*loaded) ? AssetRefBase::Weak(loaded) : AssetRefBase(loaded);
}

void JsonFieldReader::VisitList(const char* name, ListAccess& list) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_array()) Fail(std::string("expected a list, found ") + KindOf(*j));
    // The list takes the JSON length before any element is read, so an empty list empties the
    // field and old extra elements do not survive.
    list.Resize(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        PathScope item(path_, nullptr, i, true);
        // Each element gets a fresh frame that hands its value to visits without a name. The
        // enclosing object is carried over unchanged.
        frames_.push_back({frames_.back().object, {}, &(*j)[i]});
        list.VisitElement(*this, i);
        frames_.pop_back();
    }
}

void JsonFieldReader::VisitNested(const char* name, NestedAccess& nested) {
    PathScope scope(path_, name);
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_object()) Fail(std::string("expected an object, found ") + KindOf(*j));
    // A separate claimed set keeps the nested object's names apart from its parent's, so the same
    // name may appear in both without one hiding an unknown member in the other.
    frames_.push_back({j, {}, nullptr});
    nested.Reflect(*this);
    // This must come before the pop, since the claims are stored in the frame. No names are
    // reserved here, so every member needs a visit that claims it.
    for (auto it = j->begin(); it != j->end(); ++it)
        if (!frames_.back().claimed.count(it.key())) Fail("unknown field " + JsonText::Quote(it.key()));
    frames_.pop_back();
}

}  // namespace engine
