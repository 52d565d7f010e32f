#pragma once
// UIManager: the game's screens and their history. Every screen (a UIScreen under `rootObject`)
// is registered by its exact class when the manager is created. The history `path` is a stack
// whose top is the screen in front: Open pushes, Back pops, GoTo pops down to a screen already in
// the history. The manager also computes the one UI scale of the whole interface, so that the
// short side of the screen spans between `baseSize` and `maxSize` layout units, and announces
// window size and full-screen changes through OnResize.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "Voltrik/Managers/Manager.h"
#include "Voltrik/Screens/PathItem.h"
#include "Voltrik/Screens/UIScreen.h"

namespace Voltrik::Screens {
class LoadingScreen;
}

namespace Voltrik::Managers {

class UIManager : public Manager {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.UIManager";

    // ---- authored ----
    int baseDpi = 96;    // display density that counts as scale 1
    int baseSize = 360;  // smallest short side, in layout units
    int maxSize = 800;   // largest short side, in layout units
    engine::Ref<engine::GameObject> rootObject;  // the manager's own object when left empty
    // The loading screen; the start-up sequence refuses a boot scene without one (ContentError).
    engine::Ref<Screens::LoadingScreen> overlay;

    // The history; the last entry is the top.
    std::vector<Screens::PathItem> path;
    // Raised after a change of the window size or the full-screen flag, once the new scale values
    // are stored.
    engine::Event<> OnResize;

    float ScaleFactor() const { return scaleFactor_; }
    glm::vec2 ScaledSize() const { return scaledSize_; }
    // (x, y, width, height) in layout units.
    glm::vec4 ScaledSafeArea() const { return scaledSafeArea_; }

    // The registered screen whose class is exactly T.
    template <class T>
    T* GetScreen() const {
        auto it = screens_.find(typeid(T));
        if (it == screens_.end() || !it->second)
            throw engine::InvalidOperation(std::string("No screen with type \"") + T::ClassName + "\"");
        return static_cast<T*>(it->second.Get());
    }

    void Open(Screens::IScreen* screen);
    void Close(Screens::IScreen* screen);
    void GoTo(Screens::IScreen* screen);
    void Back(bool force = false);
    void ClearHistory() { path.clear(); }
    void SwitchOverlay(bool state);
    // Recomputes the scale values from the screen's size and density (does not raise OnResize).
    void Resize();

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::unordered_map<std::type_index, engine::Ref<Screens::UIScreen>> screens_;
    glm::vec2 resolution_{0.0f};
    bool fullscreen_ = false;
    float scaleFactor_ = 0.0f;
    glm::vec2 scaledSize_{0.0f};
    glm::vec4 scaledSafeArea_{0.0f};
};

}  // namespace Voltrik::Managers
