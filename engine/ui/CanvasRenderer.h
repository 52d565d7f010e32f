#pragma once
// CanvasRenderer: draws the enabled canvases over the finished 3D frame. The main loop's UI phase
// calls Render after the cameras; it runs the layout (LayoutRebuilder), then walks the root
// canvases in drawing order (see Canvas), and in each its active objects depth first, and for
// every active graphic runs its per-frame hooks and rebuilds its mesh when dirty (see Graphic). Then consecutive graphics that share canvas,
// material, texture and clip are merged into one batch and drawn with one call.
//
// A batch keeps its merged mesh from frame to frame and builds and uploads it again only when one
// of its graphics rebuilt or moved or the batch's members changed: an unchanged UI uploads
// nothing. Graphics draw with the first pass of their material; vertices reach the shader in
// canvas units with _ObjectToWorld scaling them to pixels (its [0][0] is the canvas scale) and
// _MatrixMVP mapping them to the screen.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Canvas;
class Graphic;

// One graphic as the canvases hold it this frame.
struct CanvasItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float scale = 1.0f;
    // Its rectangle in layout units of its canvas, from the canvas's bottom-left corner.
    glm::vec4 rect{0.0f};
    // Whether a rectangular mask clips it, and to what (layout units of its canvas).
    bool clipped = false;
    glm::vec4 clip{0.0f};
};

struct CanvasFrameStats {
    int graphics = 0;      // graphics drawn
    int meshRebuilds = 0;  // graphic meshes built
    int batches = 0;       // batches drawn (one draw call each)
    int batchUploads = 0;  // merged meshes built and uploaded again
};

class CanvasRenderer {
public:
    // Runs the graphics' hooks and rebuilds, batches them and draws into the default framebuffer
    // of `width` x `height` pixels. Without a GL context (or with no size) everything but the
    // drawing still happens, so the hooks run the same on every backend.
    static void Render(int width, int height);

    // The active graphics of the enabled canvases in drawing order, bottom first, with their
    // rectangles and clips as they are now.
    static std::vector<CanvasItem> CollectGraphics();

    static const CanvasFrameStats& lastFrame();
    // Forgets the kept batches (their meshes go with them).
    static void Reset();
};

}  // namespace engine
