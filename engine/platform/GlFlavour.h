#pragma once
// The OpenGL the build draws with: desktop OpenGL 3.3 core, or OpenGL ES 3.0 where the build
// defines VOLTRIK_GLES (the browser's WebGL 2). The renderer uses the subset both share; the few
// calls that are spelt differently go through here.
#include <glad/gl.h>

namespace engine::gl {

#ifdef __EMSCRIPTEN__
// WebGL: the browser owns presenting and frame pacing.
inline constexpr bool IsBrowser = true;
#else
inline constexpr bool IsBrowser = false;
#endif

#ifdef VOLTRIK_GLES
inline constexpr bool IsGles = true;
inline void ClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
inline void DepthRange(double nearValue, double farValue) {
    glDepthRangef(static_cast<GLfloat>(nearValue), static_cast<GLfloat>(farValue));
}
#else
inline constexpr bool IsGles = false;
inline void ClearDepth(double depth) { glClearDepth(depth); }
inline void DepthRange(double nearValue, double farValue) { glDepthRange(nearValue, farValue); }
#endif

}  // namespace engine::gl
