#pragma once
// LayoutRebuilder: runs the layout of every enabled root canvas, once per frame before the
// graphics are collected: first the sizes each object asks for, bottom up, then top down the
// content-size fitters and the layout groups write the rectangles. Writing the same values again
// changes nothing, so a settled layout rebuilds no mesh.
#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// The sizes one object asks of a layout, in layout units, per axis (x width, y height).
struct LayoutSizes {
    glm::vec2 min{0.0f};
    glm::vec2 preferred{0.0f};
    glm::vec2 flexible{0.0f};
};

class LayoutRebuilder {
public:
    static void LayoutAll();
    // Lays out one object's subtree now.
    static void ForceRebuildLayoutImmediate(GameObject& root);
    // What `go` asks of its parent's layout (see LayoutElement).
    static LayoutSizes SizesOf(GameObject& go);
};

}  // namespace engine
