#include "Voltrik/Locations/LocationGeneratorWfc.h"

#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::Locations {

void LocationGeneratorWfc::Reflect(engine::FieldVisitor& visitor) {
    LocationGenerator::Reflect(visitor);
    visitor.Field("locationSize", locationSize);
    visitor.Field("initialTilesContainer", initialTilesContainer);
    visitor.Field("tileSet", tileSet);
    visitor.Field("frameBudget", frameBudget);
}

engine::Task<void> LocationGeneratorWfc::Generate() { co_return; }
glm::vec3 LocationGeneratorWfc::GetStartPosition() { return glm::vec3(0.0f); }
void LocationGeneratorWfc::Cancel() {}
void LocationGeneratorWfc::GenerateNow() {}
glm::ivec3 LocationGeneratorWfc::Gizmo1() const { return gizmo1; }
std::vector<glm::ivec3> LocationGeneratorWfc::Gizmo2() const { return {}; }
glm::vec3 LocationGeneratorWfc::CellCenter(glm::ivec3) const { return {}; }
float LocationGeneratorWfc::GridStep() const { return 1.0f; }
void LocationGeneratorWfc::OnDestroy() {}
std::vector<glm::ivec3> LocationGeneratorWfc::IterateData() const { return {}; }
void LocationGeneratorWfc::ProcessSamples() {}
void LocationGeneratorWfc::GetInitialTiles() {}
bool LocationGeneratorWfc::IsCollapsed() const { return true; }
glm::ivec3 LocationGeneratorWfc::GetMinEntropyPosition() { return {}; }
void LocationGeneratorWfc::Collapse(glm::ivec3) {}
engine::Task<void> LocationGeneratorWfc::Propagate(glm::ivec3) { co_return; }
void LocationGeneratorWfc::DestroyTiles() {}
engine::Task<void> LocationGeneratorWfc::RunMainLoop() { co_return; }
void LocationGeneratorWfc::BuildTiles() {}
bool LocationGeneratorWfc::BudgetSpent() const { return true; }

}  // namespace Voltrik::Locations
