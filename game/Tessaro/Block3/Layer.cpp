/*
 * Supplies the defaults of a layer that adds nothing to the picture, and the link by which a
 * layer's changes reach its block.
 */
#include "Tessaro/Block3/Layer.h"

#include "engine/core/GameObject.h"
#include "Tessaro/Block3/Block3.h"

namespace Tessaro::Tessaro3 {

std::vector<float> Layer::GetValues() { return std::vector<float>(LayerParamsN, 0.0f); }

engine::Texture* Layer::GetTexture() { return nullptr; }

glm::vec2 Layer::GetExpansion() { return {0.0f, 0.0f}; }

bool Layer::GetEnabling() { return gameObject() != nullptr && gameObject()->activeSelf() && enabled(); }

Block3* Layer::Parent() {
    if (!parent_ && gameObject() != nullptr) parent_ = gameObject()->GetComponent<Block3>();
    return parent_.Get();
}

void Layer::MarkChanged() {
    if (Block3* block = Parent()) block->changed = true;
}

void Layer::OnDidApplyAnimationProperties() {
    // Refreshes directly, not through RefreshGuarded, so an exception from any layer reaches the
    // caller.
    if (Block3* block = Parent()) block->Refresh();
}

}  // namespace Tessaro::Tessaro3
