#pragma once
// Layer: one layer of a Block3, a component on the block's own scene object; the order of the
// layer components on the object is the order of the block's slots, the first at the bottom.
//
// A layer packs itself into the ten floats of a "UI/Block2" slot (see Tessaro2::LayerPacking),
// may carry a texture for the slot and may reach beyond the block (an outer shadow). It is drawn
// when its object is itself active, the component is enabled and its kind would show; a layer
// that is not drawn still sends its values and still counts for the expansion.
//
// Every property setter raises the block's `changed` before it stores the value; the block
// picks the change up at its next refresh. A layer on an object without a Block3 has no parent:
// its setters raise nothing and it is sent nowhere.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture;
}

namespace Tessaro::Tessaro3 {

class Block3;

class Layer : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Tessaro.Tessaro3.Layer";
    static constexpr int LayerParamsN = 10;

    // Ten zeros.
    virtual std::vector<float> GetValues();
    // None.
    virtual engine::Texture* GetTexture();
    // (0, 0).
    virtual glm::vec2 GetExpansion();
    // The object is itself active and the component enabled.
    virtual bool GetEnabling();

    // Whoever wrote the layer's fields directly (an animation) calls this: the block refreshes
    // now.
    void OnDidApplyAnimationProperties();

protected:
    Layer() = default;

    // The Block3 on the same object, looked up on the first read that finds one and kept; null
    // while there is none.
    Block3* Parent();
    // Raises the block's `changed`, then stores.
    template <class T>
    void Set(T& field, const T& value) {
        MarkChanged();
        field = value;
    }
    void MarkChanged();

private:
    engine::Ref<Block3> parent_;
};

}  // namespace Tessaro::Tessaro3
