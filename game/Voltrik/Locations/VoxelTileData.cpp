/*
 * Gives baked tile data its behaviour: reading its fields, checking the face grids, turning the
 * tile and matching its faces against a neighbour. The faces are optionals reached by Side through
 * SideSlot, and RequireSide turns an absent one into an error. The three rotations move the side
 * faces round whole, rearrange the cells of top and bottom, then set the angle. They change the
 * object in place, so Clone first when the unturned data is still needed.
 */
#include "Voltrik/Locations/VoxelTileData.h"

#include <string>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "Voltrik/Locations/Constraints/Constraint.h"

namespace Voltrik::Locations {

namespace {

// Reads a face only when the content gives one, so that an absent face stays absent; other
// visitors see an absent face as an empty grid and leave it absent.
class OptionalSideAccess final : public engine::NestedAccess {
public:
    explicit OptionalSideAccess(std::optional<VoxelTileSide>& side) : side_(side) {}
    void Reflect(engine::FieldVisitor& visitor) override {
        if (side_) {
            side_->Reflect(visitor);
            return;
        }
        VoxelTileSide read;
        read.Reflect(visitor);
        // A size without data, or data without a size, is still kept, so that OnLoaded can reject
        // it.
        if (read.size != 0 || !read.data.empty()) side_ = std::move(read);
    }

private:
    std::optional<VoxelTileSide>& side_;
};

// These are the field names in content as well as in messages, so renaming one changes the format.
const char* FieldName(VoxelTile::Side side) {
    switch (side) {
        case VoxelTile::Side::Back: return "back";
        case VoxelTile::Side::Right: return "right";
        case VoxelTile::Side::Front: return "front";
        case VoxelTile::Side::Left: return "left";
        case VoxelTile::Side::Top: return "top";
        case VoxelTile::Side::Bottom: return "bottom";
    }
    return "?";
}

constexpr VoxelTile::Side AllSides[] = {VoxelTile::Side::Back, VoxelTile::Side::Right, VoxelTile::Side::Front,
                                        VoxelTile::Side::Left, VoxelTile::Side::Top,   VoxelTile::Side::Bottom};

// Rearranges a square grid: the entry at (layer a, position c) moves to to(a, c).
template <class F>
void Rearrange(VoxelTileSide& side, const std::string& tileName, const char* face, F to) {
    const int s = side.size;
    // The size must agree with the data before it is used for indexing, or the loops would run
    // past the grid.
    if (s < 0 || side.data.size() != static_cast<std::size_t>(s) * static_cast<std::size_t>(s))
        throw engine::InvalidOperation("[VoxelTileData] " + tileName + ": the " + face + " face holds " +
                                       std::to_string(side.data.size()) + " entries for a size of " +
                                       std::to_string(s) + "; bake the tile data again");
    // A second grid is needed because writing in place would overwrite entries not yet moved.
    std::vector<int> turned(side.data.size());
    for (int a = 0; a < s; ++a)
        for (int c = 0; c < s; ++c) {
            const std::pair<int, int> target = to(a, c, s);
            turned[static_cast<std::size_t>(target.first * s + target.second)] = side.data[static_cast<std::size_t>(a * s + c)];
        }
    side.data = std::move(turned);
}

}  // namespace

void VoxelTileData::Reflect(engine::FieldVisitor& visitor) {
    DataAsset::Reflect(visitor);
    visitor.Field("tile", tile);
    visitor.Field("weight", weight, engine::FieldRule::NonNegative());
    visitor.Field("rotations", rotations);
    visitor.Field("constraints", constraints);
    visitor.Field("constraints0", constraints0);
    visitor.Field("constraints90", constraints90);
    visitor.Field("constraints180", constraints180);
    visitor.Field("constraints270", constraints270);
    for (VoxelTile::Side side : AllSides) {
        OptionalSideAccess access(SideSlot(side));
        visitor.VisitNested(FieldName(side), access);
    }
    visitor.Field("rotation", rotation);
}

void VoxelTileData::OnLoaded() {
    for (VoxelTile::Side side : AllSides) {
        const std::optional<VoxelTileSide>& face = SideSlot(side);
        if (!face) continue;
        // Computed in long long, as the square of a large size overflows int. A negative size
        // needs its own test: -3 squared is 9 and would match nine entries.
        const long long expected = static_cast<long long>(face->size) * face->size;
        if (face->size < 0 || static_cast<long long>(face->data.size()) != expected)
            throw engine::ContentError(engine::Content::DisplayPath(AssetPath()) + ": field \"" + FieldName(side) +
                                       "\": \"data\" holds " + std::to_string(face->data.size()) +
                                       " entries; a face of size " + std::to_string(face->size) + " needs " +
                                       std::to_string(expected < 0 ? 0 : expected));
    }
}

std::optional<VoxelTileSide>& VoxelTileData::SideSlot(VoxelTile::Side side) {
    switch (side) {
        case VoxelTile::Side::Back: return back;
        case VoxelTile::Side::Right: return right;
        case VoxelTile::Side::Front: return front;
        case VoxelTile::Side::Left: return left;
        case VoxelTile::Side::Top: return top;
        case VoxelTile::Side::Bottom: return bottom;
    }
    // Reached only by a value outside the six sides, for which CheckSide throws; the return after
    // it satisfies the compiler.
    CheckSide(side, "VoxelTileData");
    return back;
}

const VoxelTileSide* VoxelTileData::GetSide(VoxelTile::Side side) const {
    // The cast lets const callers share SideSlot, which itself changes nothing; the result is
    // const again.
    const std::optional<VoxelTileSide>& face = const_cast<VoxelTileData*>(this)->SideSlot(side);
    return face ? &*face : nullptr;
}

const VoxelTileSide& VoxelTileData::RequireSide(VoxelTile::Side side) const {
    const VoxelTileSide* face = GetSide(side);
    if (!face) {
        const std::string where = AssetPath().empty()
                                      ? std::string("[VoxelTileData] ")
                                      : engine::Content::DisplayPath(AssetPath()) + ": field \"" + FieldName(side) + "\": ";
        throw engine::InvalidOperation(where + GetName() + " has no " + FieldName(side) +
                                       " face: tile data needs all six faces (bake it: voltrik-tiles bake " + GetName() + ")");
    }
    return *face;
}

bool VoxelTileData::HasAllSides() const {
    for (VoxelTile::Side side : AllSides)
        if (!GetSide(side)) return false;
    return true;
}

void VoxelTileData::RequireAllSides(const char*) const {
    for (VoxelTile::Side side : AllSides) RequireSide(side);
}

// Each side face takes its neighbour's grid unchanged, because positions run round the four sides
// in one sense.
void VoxelTileData::Rotate90() {
    // Checked first, since the lines below dereference all six optionals.
    RequireAllSides("Rotate90");
    // Copies are taken because each of the four slots is both a source and a target.
    VoxelTileSide oldBack = *back, oldRight = *right, oldFront = *front, oldLeft = *left;
    back = std::move(oldRight);
    right = std::move(oldFront);
    front = std::move(oldLeft);
    left = std::move(oldBack);
    // The highest-x edge of the grid becomes its z = 0 edge, in step with Right moving to Back.
    // For s = 10, (2, 3) goes to (6, 2).
    auto to = [](int a, int c, int s) { return std::pair<int, int>(s - 1 - c, a); };
    Rearrange(*top, GetName(), "top", to);
    Rearrange(*bottom, GetName(), "bottom", to);
    // The angle is assigned, not added, so it matches the faces only when the turn starts from
    // unturned data.
    rotation.y = 90.0f;
}

void VoxelTileData::Rotate180() {
    RequireAllSides("Rotate180");
    VoxelTileSide oldBack = *back, oldRight = *right, oldFront = *front, oldLeft = *left;
    back = std::move(oldFront);
    right = std::move(oldLeft);
    front = std::move(oldBack);
    left = std::move(oldRight);
    // Both axes flip: for s = 10, (2, 3) goes to (7, 6).
    auto to = [](int a, int c, int s) { return std::pair<int, int>(s - 1 - a, s - 1 - c); };
    Rearrange(*top, GetName(), "top", to);
    Rearrange(*bottom, GetName(), "bottom", to);
    rotation.y = 180.0f;
}

void VoxelTileData::Rotate270() {
    RequireAllSides("Rotate270");
    VoxelTileSide oldBack = *back, oldRight = *right, oldFront = *front, oldLeft = *left;
    back = std::move(oldLeft);
    right = std::move(oldBack);
    front = std::move(oldRight);
    left = std::move(oldFront);
    // The inverse of the mapping in Rotate90: for s = 10, (6, 2) goes back to (2, 3).
    auto to = [](int a, int c, int s) { return std::pair<int, int>(c, s - 1 - a); };
    Rearrange(*top, GetName(), "top", to);
    Rearrange(*bottom, GetName(), "bottom", to);
    rotation.y = 270.0f;
}

// Tells whether target fits against the given side of this tile, which holds when the touching
// faces are equal cell for cell. Grids with different numbers of entries never match, and a
// missing face on either tile throws.
bool VoxelTileData::CompareSide(VoxelTile::Side side, const VoxelTileData& target) const {
    CheckSide(side, "VoxelTileData");
    const std::vector<int>* mine = &RequireSide(side).data;
    const std::vector<int>* theirs = nullptr;
    switch (side) {
        // Touching side faces number their positions in opposite directions: with 10 cells,
        // position 0 of Back meets position 9 of Front. One of the two is therefore mirrored.
        case VoxelTile::Side::Back: theirs = &target.RequireSide(VoxelTile::Side::Front).Mirrored(); break;
        case VoxelTile::Side::Right: theirs = &target.RequireSide(VoxelTile::Side::Left).Mirrored(); break;
        case VoxelTile::Side::Front: theirs = &target.RequireSide(VoxelTile::Side::Back).Mirrored(); break;
        case VoxelTile::Side::Left: theirs = &target.RequireSide(VoxelTile::Side::Right).Mirrored(); break;
        case VoxelTile::Side::Top: theirs = &target.RequireSide(VoxelTile::Side::Bottom).data; break;
        case VoxelTile::Side::Bottom: theirs = &target.RequireSide(VoxelTile::Side::Top).data; break;
    }
    return *mine == *theirs;
}

// Fields are copied one by one, so a new field must be added here or clones lose it. The face
// grids are copied by value, so turning the clone leaves this object's faces alone.
std::shared_ptr<VoxelTileData> VoxelTileData::Clone() const {
    auto copy = std::make_shared<VoxelTileData>();
    copy->SetName(GetName());
    copy->SetAssetPath(AssetPath());
    copy->tile = tile;
    copy->weight = weight;
    copy->rotations = rotations;
    copy->constraints = constraints;
    copy->constraints0 = constraints0;
    copy->constraints90 = constraints90;
    copy->constraints180 = constraints180;
    copy->constraints270 = constraints270;
    copy->back = back;
    copy->right = right;
    copy->front = front;
    copy->left = left;
    copy->top = top;
    copy->bottom = bottom;
    copy->rotation = rotation;
    return copy;
}

const std::string& VoxelTileData::TileName() const {
    // Static because the function returns a reference and needs a lasting string when the tile has
    // no root.
    static const std::string none;
    const engine::GameObject* root = tile.Root();
    return root ? root->GetName() : none;
}

}  // namespace Voltrik::Locations
