#include "engine/platform/GlContext.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif
#include <glad/gl.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GlFlavour.h"

namespace engine {

namespace {
GlContext* current = nullptr;

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
// Sanitizer builds: the leak checker reads memory the GL driver still holds as leaked once SDL
// unloads the driver with the last context, and can't even name it. Keeping the driver's
// libraries loaded for the life of the process leaves that memory reachable.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            const bool gl = name.find("EGL") != std::string::npos || name.find("GL") != std::string::npos ||
                            name.find("_dri") != std::string::npos || name.find("gbm") != std::string::npos ||
                            name.find("glapi") != std::string::npos || name.find("LLVM") != std::string::npos;
            if (gl) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void KeepGlDriverLoaded() {}
#endif

// A frame that takes longer than this to draw is given up on rather than waited for forever (a
// lost or hung device); its memory is then bounded by the next frame's wait.
constexpr GLuint64 MaxFrameWaitNanoseconds = 10'000'000'000ull;

GLADapiproc LoadProc(const char* name) {
    return reinterpret_cast<GLADapiproc>(SDL_GL_GetProcAddress(name));
}
}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options) {
    if (current != nullptr) {
        Log::Warning("[GlContext] A GL context already exists; only one is supported at a time");
        return nullptr;
    }
    // The driver is chosen when the video subsystem starts, so the hint must come first; a
    // windowed context leaves the choice to SDL (and to SDL_VIDEODRIVER).
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("[GlContext] No video: ") + SDL_GetError());
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return nullptr;
    }

    if constexpr (gl::IsGles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

    std::unique_ptr<GlContext> self(new GlContext());
    self->offscreen_ = options.offscreen;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (self->window_ == nullptr) {
        Log::Warning(std::string("[GlContext] No window: ") + SDL_GetError());
        return nullptr;
    }
    self->context_ = SDL_GL_CreateContext(self->window_);
    if (self->context_ == nullptr) {
        Log::Warning(std::string(gl::IsGles ? "[GlContext] No OpenGL ES 3.0 context: " : "[GlContext] No OpenGL 3.3 core context: ") +
                     SDL_GetError());
        return nullptr;
    }
    if (gladLoadGL(LoadProc) == 0) {
        Log::Warning("[GlContext] Could not load the OpenGL functions");
        return nullptr;
    }
    if constexpr (gl::IsBrowser) {
        // The page draws once per animation frame, which the browser syncs to the display.
        self->vsync_ = true;
    } else if (options.vsync && !options.offscreen) {
        // Adaptive sync first, plain vsync next; some drivers offer neither.
        self->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    KeepGlDriverLoaded();
    current = self.get();
    return self;
}

Event<> GlContext::closing;

GlContext::~GlContext() {
    closing.Invoke();
    if (current == this) current = nullptr;
    if (frameFence_ != nullptr) glDeleteSync(static_cast<GLsync>(frameFence_));
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

GlContext* GlContext::Current() { return current; }

glm::ivec2 GlContext::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GlContext::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void GlContext::SwapBuffers() {
    // The browser shows the frame once the page's code returns and queues none: nothing to wait
    // for (and WebGL allows no waiting on a fence).
    if constexpr (gl::IsBrowser) return;
    // Waiting for the frame before this one, not this one, lets the driver draw a frame while the
    // game builds the next: faster than a glFinish and still one frame in flight at most.
    WaitForLastFrame();
    SDL_GL_SwapWindow(window_);
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // An offscreen swap may not even flush, and the fence only signals once it reaches the driver.
    glFlush();
}

void GlContext::WaitForLastFrame() {
    if (frameFence_ == nullptr) return;
    const GLsync fence = static_cast<GLsync>(frameFence_);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, MaxFrameWaitNanoseconds);
    glDeleteSync(fence);
    frameFence_ = nullptr;
}

std::string GlContext::Description() const {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace engine
