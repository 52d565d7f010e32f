/*
 * Turns scene, template and data asset JSON into live objects, keeping finished templates and
 * assets in two caches keyed by path. For scenes and templates a FileBuilder first creates the
 * whole hierarchy with Build, queueing the JSON of the components, and ReadFields then fills the
 * fields, because a reference may name an id that appears later in the file. Templates load
 * recursively during Build and are cloned into the including object. Scope objects record nested
 * loads in file-wide state and clean up when an exception unwinds, so their declaration order
 * inside the loaders matters.
 */
#include "engine/core/ContentLoader.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Transform.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// Holds finished templates only: an entry is added after ReadFields has succeeded.
std::map<std::string, std::shared_ptr<const PrefabAsset>> prefabCache;
// Holds assets whose OnLoaded has returned; until then an asset can be found only in
// loadingAssets.
std::map<std::string, std::shared_ptr<DataAsset>> assetCache;
std::vector<std::string> loadingStack;  // files being loaded, to catch a file that includes itself
// Data assets whose fields are being read; a load that reaches one again gets it as it is.
std::map<std::string, std::shared_ptr<DataAsset>> loadingAssets;
// Those of them another file took a reference to.
std::set<std::string> handedOut;

// One outermost load and everything it loads. When an asset fails after others took a
// reference to it, everything this load cached may refer to the failed asset: it is all dropped
// when the outermost load ends, so that a later load starts afresh.
struct Session {
    // Number of SessionScope objects alive. A scene that loads a template that loads an asset
    // brings it to 3.
    int depth = 0;
    // Set when a failed asset had already been handed out, and acted on only when depth returns to
    // 0.
    bool poisoned = false;
    // Paths this load added to the caches, so that entries from earlier loads survive a poisoned
    // one.
    std::vector<std::string> cachedPrefabs;
    std::vector<std::string> cachedAssets;
} session;

// Wraps one load. Nested scopes only count; the outermost one decides whether the caches keep what
// was added.
struct SessionScope {
    SessionScope() { ++session.depth; }
    ~SessionScope() {
        if (--session.depth > 0) return;
        if (session.poisoned) {
            for (const std::string& path : session.cachedPrefabs) prefabCache.erase(path);
            for (const std::string& path : session.cachedAssets) assetCache.erase(path);
        }
        // Clears the flag and both lists, or the next load could drop entries that belong to this
        // one.
        session = Session();
    }
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;
};

// Keeps a data asset findable while its fields are read, however its load ends.
struct AssetLoadingScope {
    AssetLoadingScope(const std::string& path, std::shared_ptr<DataAsset> asset) : path_(path) {
        loadingAssets.emplace(path, std::move(asset));
    }
    ~AssetLoadingScope() {
        loadingAssets.erase(path_);
        // The erase stands first so that the handedOut entry goes away after a successful load
        // too. Example: Grass loads Rule, Rule takes a reference to the unfinished Grass and is
        // cached, then Grass fails. Rule now refers to a failed asset, so the session is poisoned
        // and Rule is dropped with it.
        if (handedOut.erase(path_) && !done) session.poisoned = true;
    }
    AssetLoadingScope(const AssetLoadingScope&) = delete;
    AssetLoadingScope& operator=(const AssetLoadingScope&) = delete;
    // Set by LoadAsset after OnLoaded returns, so an exception from the fields or from OnLoaded
    // leaves it false.
    bool done = false;

private:
    std::string path_;
};

// Removes the file from the loading stack however its load ends.
struct LoadingScope {
    explicit LoadingScope(const std::string& path) {
        // If A includes B and B includes A, the stack is A, B when A comes again, and the message
        // lists A -> B -> A. Throwing here skips the destructor, which is right because nothing
        // has been pushed yet.
        auto it = std::find(loadingStack.begin(), loadingStack.end(), path);
        if (it != loadingStack.end()) {
            std::string chain;
            for (; it != loadingStack.end(); ++it) chain += Content::DisplayPath(*it) + " -> ";
            throw ContentError(Content::DisplayPath(path) + ": includes itself (" + chain + Content::DisplayPath(path) + ")");
        }
        loadingStack.push_back(path);
    }
    // Loads nest strictly, so the last entry is the one this scope pushed.
    ~LoadingScope() { loadingStack.pop_back(); }
};

// Build rejects any other key, so a misspelt field is an error instead of being silently ignored.
const std::set<std::string> kObjectKeys = {"name", "id", "active", "layer", "transform", "rectTransform",
                                           "components", "children", "template", "set"};

// Builds the objects of one file in two passes: first every object and component (so any id can
// be referred to from anywhere in the file), then every component's fields.
class FileBuilder {
public:
    explicit FileBuilder(std::string file) : file_(std::move(file)) {}

    // `depth` counts the levels of objects above this entry.
    std::unique_ptr<GameObject> Build(const json& entry, const std::string& where, int depth = 0) {
        // The contains checks below are needed before each entry[...]: on a const json, operator[]
        // requires the key to exist.
        if (!entry.is_object()) Fail(where, "an object entry must be a JSON object");

        const std::string name = entry.contains("name") ? String(entry["name"], where, "name") : "GameObject";
        // Messages name the object by its path; a long name is cut so that they stay readable.
        const std::string label = name.size() > 40 ? name.substr(0, 40) + "..." : name;
        // Nested objects read like "Main/Panel"; a root has an empty `where` and shows just its
        // own label.
        const std::string here = where.empty() ? label : where + "/" + label;
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (!kObjectKeys.count(it.key())) Fail(here, "unknown field " + JsonText::Quote(it.key()));
        if (entry.contains("transform") && entry.contains("rectTransform"))
            Fail(here, "an object has either \"transform\" or \"rectTransform\", not both");

        std::unique_ptr<GameObject> go;
        if (entry.contains("template")) {
            go = Instance(entry, here, name);
            // An instance brings its whole hierarchy, so its height counts, not just one level.
            // With a limit of 64, a template 3 objects high fits at depth 61 (61 + 3 = 64) but
            // fails at depth 62.
            if (depth + Height(*go) > ContentLoader::MaxObjectDepth) DepthFail(here);
        } else {
            if (depth + 1 > ContentLoader::MaxObjectDepth) DepthFail(here);
            go = GameObject::CreateDetached(name, entry.contains("rectTransform"));
            const char* tkey = entry.contains("rectTransform") ? "rectTransform" : "transform";
            // The queue keeps a pointer into the parsed document, so the document must stay alive
            // and unchanged until ReadFields has run.
            if (entry.contains(tkey)) pending_.push_back({go->transform(), &entry[tkey], here + " > " + tkey, {}});
            if (entry.contains("components")) Components(*go, entry["components"], here);
        }
        // From here on plain objects and template instances are treated alike. A field that is
        // absent leaves the value as it is, so an instance keeps what its template set.
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean()) Fail(here, "field \"active\": expected true or false");
            go->SetActive(entry["active"].get<bool>());
        }
        if (entry.contains("layer")) {
            // Non-negative integers parse as unsigned; anything else is no layer.
            const json& layer = entry["layer"];
            // The range is tested on the 64-bit value before the cast, since a number such as
            // 4294967296 could narrow to 0 and pass as a layer.
            if (!layer.is_number_unsigned() || layer.get<std::uint64_t>() > 31)
                Fail(here, "field \"layer\": expected a layer number from 0 to 31, found " + JsonText::Excerpt(layer));
            go->layer = static_cast<int>(layer.get<std::uint64_t>());
        }
        // An id on a template entry names the instance's root. Ids inside the template belong to
        // the separate builder that loaded it and can't be referred to from this file.
        if (entry.contains("id")) RegisterId(String(entry["id"], here, "id"), go.get(), here);
        if (entry.contains("children")) {
            const json& children = entry["children"];
            if (!children.is_array()) Fail(here, "field \"children\": expected a list of objects");
            // For a template instance these children are attached in addition to those cloned from
            // the template.
            for (const json& child : children) go->AttachChild(Build(child, here, depth + 1));
        }
        return go;
    }

    // Second pass: call it once, after every Build for the file, while the document and the built
    // objects are still alive. Entries are read in the order they were queued.
    void ReadFields() {
        // An id that this file doesn't define gives null; the reader deals with that.
        auto lookup = [this](const std::string& id) -> Object* {
            auto it = ids_.find(id);
            return it == ids_.end() ? nullptr : it->second.Get();
        };
        for (Pending& p : pending_) {
            Component* c = p.component;
            JsonFieldReader reader(*p.fields, file_, p.where, lookup);
            // The reserved names are passed along because the component doesn't list them as
            // fields, though they legitimately appear in its JSON.
            reader.Read([c](FieldVisitor& v) { c->Reflect(v); }, p.reserved);
        }
    }

private:
    struct Pending {
        // Not owned: it belongs to the object hierarchy that Build returns.
        Component* component;
        const json* fields;
        std::string where;
        // Members handled by the builder itself, not by the component's fields.
        std::set<std::string> reserved;
    };

    [[noreturn]] void DepthFail(const std::string& where) const {
        Fail(where, "objects nested deeper than " + std::to_string(ContentLoader::MaxObjectDepth) + " levels");
    }

    // Levels of objects from `go` down; templates are checked when loaded, so this stays shallow.
    static int Height(const GameObject& go) {
        // An object without children gives 1; one with a child that has a child of its own gives
        // 3.
        int below = 0;
        for (std::size_t i = 0; i < go.transform()->ChildCount(); ++i)
            below = std::max(below, Height(*go.transform()->GetChild(i)->gameObject()));
        return below + 1;
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ContentError(Content::DisplayPath(file_) + ": " + (where.empty() ? "" : where + ": ") + problem);
    }

    std::string String(const json& j, const std::string& where, const char* field) const {
        if (!j.is_string()) Fail(where, std::string("field \"") + field + "\": expected a string");
        return j.get<std::string>();
    }

    void RegisterId(const std::string& id, Object* obj, const std::string& where) {
        // Objects and components share one set of ids. emplace leaves an existing entry alone, so
        // a repeated id is detected and not overwritten.
        if (!ids_.emplace(id, Ref<Object>(obj)).second)
            Fail(where, "id " + JsonText::Quote(id) + " is used twice in this file");
    }

    void Components(GameObject& go, const json& list, const std::string& here) {
        if (!list.is_array()) Fail(here, "field \"components\": expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            const std::string at = here + " > components[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("type")) Fail(at, "a component needs a \"type\"");
            const std::string type = String(entry["type"], at, "type");
            const TypeRegistry::Entry* reg = TypeRegistry::FindByName(type);
            if (!reg || !reg->makeComponent) Fail(at, "unknown component type " + JsonText::Quote(type));
            std::unique_ptr<Component> c = reg->makeComponent();
            // Set before the component joins the object, so that AddComponent already gets it in
            // its final enabled state.
            if (entry.contains("enabled")) SetEnabled(*c, entry["enabled"], at, type);
            // Ownership moves to the object here; the raw pointer serves the id table and the
            // pending queue.
            Component* raw = go.AddComponent(std::move(c));
            if (entry.contains("id")) RegisterId(String(entry["id"], at, "id"), raw, at);
            pending_.push_back({raw, &entry, here + " > " + type, {"type", "id", "enabled"}});
        }
    }

    void SetEnabled(Component& c, const json& value, const std::string& at, const std::string& type) const {
        // Only a Behaviour has the enabled flag, so the field is refused on other components,
        // whatever its value.
        auto* b = dynamic_cast<Behaviour*>(&c);
        if (!b) Fail(at, "field \"enabled\": " + type + " can't be disabled");
        if (!value.is_boolean()) Fail(at, "field \"enabled\": expected true or false");
        b->SetEnabled(value.get<bool>());
    }

    std::unique_ptr<GameObject> Instance(const json& entry, const std::string& here, const std::string& name) {
        if (entry.contains("components")) Fail(here, "a template instance can't list \"components\"; use \"set\"");
        const std::string tname = String(entry["template"], here, "template");
        std::shared_ptr<const PrefabAsset> prefab;
        try {
            // This runs the template's own two passes to the end, so its fields are filled before
            // it is cloned. The overrides queued below are read later, in this file's ReadFields,
            // and so replace the template's values.
            prefab = ContentLoader::LoadPrefab(tname);
        } catch (const ContentError& e) {
            // The included file's error alone does not say who included it.
            Fail(here, "field \"template\": template " + JsonText::Quote(tname) + " failed to load: " + e.what());
        }
        // The cached template is shared between its users, so each instance works on its own copy.
        std::unique_ptr<GameObject> go = ObjectCloner::Clone(*prefab->root);
        // Without a "name" the instance keeps the template's name, although error messages label
        // it "GameObject".
        if (entry.contains("name")) go->SetName(name);
        const char* tkey = entry.contains("rectTransform") ? "rectTransform" : "transform";
        if (entry.contains(tkey)) pending_.push_back({go->transform(), &entry[tkey], here + " > " + tkey, {}});
        if (entry.contains("set")) {
            const json& set = entry["set"];
            if (!set.is_object()) Fail(here, "field \"set\": expected an object of component classes");
            for (auto it = set.begin(); it != set.end(); ++it) {
                Component* target = nullptr;
                // Only the root's components are searched, and the first one of the class is
                // taken. If the root has two of the same class, the second can't be reached
                // through "set".
                for (Component* c : go->GetAllComponents())
                    if (c->GetClassName() == it.key()) {
                        target = c;
                        break;
                    }
                if (!target) Fail(here, "field \"set\": the template has no " + JsonText::Quote(it.key()) + " on its root");
                const std::string at = here + " > " + it.key();
                if (!it.value().is_object()) Fail(at, "expected an object of fields");
                if (it.value().contains("enabled")) SetEnabled(*target, it.value()["enabled"], at, it.key());
                pending_.push_back({target, &it.value(), at, {"enabled"}});
            }
        }
        return go;
    }

    std::string file_;
    // Covers this file alone, both objects and components.
    std::map<std::string, Ref<Object>> ids_;
    std::vector<Pending> pending_;
};

// Maps "UI/Button" to "prefabs/UI/Button.json" and leaves that full form unchanged, so both
// spellings share one cache entry.
std::string PrefabPath(const std::string& name) {
    if (name.rfind("prefabs/", 0) == 0 && name.size() > 5 && name.substr(name.size() - 5) == ".json") return name;
    return "prefabs/" + name + ".json";
}

}  // namespace

// Scenes aren't cached: each call reads the file again and returns new objects owned by the
// caller.
std::vector<std::unique_ptr<GameObject>> ContentLoader::LoadSceneObjects(const std::string& path) {
    SessionScope session;
    LoadingScope scope(path);
    const json doc = Content::ReadJson(path);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw ContentError(Content::DisplayPath(path) + ": a scene file is an object with a list \"objects\"");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            throw ContentError(Content::DisplayPath(path) + ": unknown field " + JsonText::Quote(it.key()));
    // One builder serves all the roots, and fields are read only after the last root is built, so
    // references can cross from one root to another.
    FileBuilder builder(path);
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const json& entry : doc["objects"]) roots.push_back(builder.Build(entry, ""));
    builder.ReadFields();
    return roots;
}

std::shared_ptr<const PrefabAsset> ContentLoader::LoadPrefab(const std::string& name) {
    const std::string path = PrefabPath(name);
    // The cache is keyed by the mapped path. A template still being loaded isn't in it, so a
    // template that includes itself gets past this line and is stopped by LoadingScope.
    if (auto it = prefabCache.find(path); it != prefabCache.end()) return it->second;
    SessionScope sessionScope;
    LoadingScope scope(path);
    const json doc = Content::ReadJson(path);
    FileBuilder builder(path);
    auto asset = std::make_shared<PrefabAsset>();
    asset->path = path;
    asset->root = builder.Build(doc, "");
    builder.ReadFields();
    // Reached only when both passes succeeded; a template that fails is not cached and will be
    // read again next time.
    prefabCache[path] = asset;
    session.cachedPrefabs.push_back(path);
    return asset;
}

// Looks in the cache, then among the assets being loaded, and only then reads the file. If Grass
// refers to Rule and Rule refers back to Grass, the inner request finds Grass in loadingAssets and
// gets the same object, still partly filled. Rule then finishes and is cached first, and Grass
// follows.
std::shared_ptr<DataAsset> ContentLoader::LoadAsset(const std::string& path) {
    if (auto it = assetCache.find(path); it != assetCache.end()) return it->second;
    // Must come before LoadingScope, which would report such a cycle as a file that includes
    // itself.
    if (auto it = loadingAssets.find(path); it != loadingAssets.end()) {
        // Remembered so that a later failure of this asset poisons the session.
        handedOut.insert(path);
        return it->second;
    }
    SessionScope sessionScope;
    LoadingScope scope(path);
    const json doc = Content::ReadJson(path);
    const std::string where = Content::DisplayPath(path);
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        throw ContentError(where + ": a data asset is an object with a \"type\"");
    const std::string type = doc["type"].get<std::string>();
    const TypeRegistry::Entry* reg = TypeRegistry::FindByName(type);
    if (!reg || !reg->makeAsset) throw ContentError(where + ": unknown asset type " + JsonText::Quote(type));
    std::shared_ptr<DataAsset> asset = reg->makeAsset();
    asset->SetAssetPath(path);
    // The asset is named after its file: "tiles/Grass.json" gives "Grass". Only the last extension
    // is cut, so "a.b.json" gives "a.b".
    const auto slash = path.find_last_of('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const auto dot = stem.find_last_of('.'); dot != std::string::npos) stem.resize(dot);
    asset->SetName(stem);
    // Declared before the fields are read, so that cycles can find the asset, and after
    // sessionScope, so that it is destroyed first and can poison the session before the outermost
    // scope checks the flag.
    AssetLoadingScope loading(path, asset);
    // An asset file has no object ids, so there is no lookup to pass.
    JsonFieldReader reader(doc, path, type, nullptr);
    reader.Read([&asset](FieldVisitor& v) { asset->Reflect(v); }, {"type"});
    asset->OnLoaded();
    loading.done = true;
    assetCache[path] = asset;
    session.cachedAssets.push_back(path);
    return asset;
}

// Compares the object as well as the path, so another asset carrying the same path doesn't count.
// It is still true during OnLoaded, because the entry lasts until LoadAsset returns.
bool ContentLoader::IsLoading(const DataAsset& asset) {
    auto it = loadingAssets.find(asset.AssetPath());
    return it != loadingAssets.end() && it->second.get() == &asset;
}

// Only the caches' own references are dropped. Assets held elsewhere live on, and the next load of
// the same path creates a separate object.
void ContentLoader::ClearCaches() {
    prefabCache.clear();
    assetCache.clear();
}

}  // namespace engine
