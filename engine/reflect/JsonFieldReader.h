#pragma once
// JsonFieldReader: loads reflected fields from one JSON object of a content file. A member that
// is absent keeps the field's code default; a member that no field claims, or a value of the
// wrong type, or a reference that does not resolve, throws ContentError naming the file and the
// field ("data/scenes/Boot.json: Main > Voltrik.Managers.UIManager, field \"overlay\": ...").
// Numbers must fit the field's type and keep the rule its Reflect declares (FieldRule.h); enums
// take a value name or one of their integers; values quoted in messages are short excerpts.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/FieldVisitor.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
public:
    // Resolves a file-local object id ("id" members of objects and components); null if unknown.
    using IdLookup = std::function<Object*(const std::string& id)>;

    // `where` names the object being read ("Main > Voltrik.Managers.UIManager"), for messages.
    JsonFieldReader(const nlohmann::json& object, std::string file, std::string where, IdLookup ids);

    // Reads every field `reflect` visits, then fails on members nobody claimed, apart from
    // `reserved` ones (such as "type", "id", "enabled").
    void Read(const std::function<void(FieldVisitor&)>& reflect, const std::set<std::string>& reserved = {});

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, std::int64_t& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, double& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char* name, glm::vec2& v) override;
    void Visit(const char* name, glm::vec3& v) override;
    void Visit(const char* name, glm::vec4& v) override;
    void Visit(const char* name, glm::ivec2& v) override;
    void Visit(const char* name, glm::ivec3& v) override;
    void Visit(const char* name, glm::quat& v) override;
    void Visit(const char* name, Color& v) override;
    void VisitEnum(const char* name, EnumAccess& value) override;
    void VisitRef(const char* name, RefBase& ref, const RefTarget& target) override;
    void VisitPrefab(const char* name, PrefabBase& prefab, const RefTarget& rootType) override;
    void VisitAsset(const char* name, AssetRefBase& asset, const std::type_info& type,
                    bool (*accepts)(const DataAsset*)) override;
    void VisitList(const char* name, ListAccess& list) override;
    void VisitNested(const char* name, NestedAccess& nested) override;
    void RejectField(const char* name, const std::string& problem) override;

private:
    // The JSON value for field `name` (the current element for list items), or null if absent.
    const nlohmann::json* Take(const char* name);
    [[noreturn]] void Fail(const std::string& problem) const;
    std::string FieldPath() const;
    template <int N, class V>
    void ReadVector(const char* name, V& v, bool integral);
    // A finite number, or a failure naming `what` was expected.
    double Number(const nlohmann::json& j, const char* what) const;
    // Fails when `value` breaks the rule of the field being read.
    void Check(double value, const nlohmann::json& found) const;
    // A number that fits a float and keeps the field's rule.
    float Float(const nlohmann::json& j) const;
    // A whole number within [lowest, highest] that keeps the field's rule.
    std::int64_t Whole(const nlohmann::json& j, double lowest, double highest) const;

    struct Frame {
        const nlohmann::json* object;     // the JSON object whose members are the fields
        std::set<std::string> claimed;
        const nlohmann::json* element;    // the list element being visited, when in a list
    };
    std::vector<Frame> frames_;
    std::vector<std::string> path_;
    std::string file_;
    std::string where_;
    IdLookup ids_;
};

}  // namespace engine
