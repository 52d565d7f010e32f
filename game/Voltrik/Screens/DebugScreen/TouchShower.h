#pragma once
// TouchShower: a marker on the debug screen under every finger while the configuration says
// "show_touches". Markers are made from `touchPrefab` under the debug screen, one per touch index
// ever seen, and reused: a touch that began or moved this frame shows its index's marker at the
// finger, one that ended or was cancelled hides it, a stationary one leaves it. A touch's index is
// its finger id (0 for the first finger down, 1 for the second, reused once lifted), not its place
// in this frame's list, which shifts when an earlier finger lifts and would leave a marker behind. Switching
// "show_touches" off hides every marker at once; switching it on shows nothing until a touch
// begins or moves. The template is anchored at the debug screen's pivot.
//
// Enabling waits for the root object's ready signal (or proceeds at once when it came), then
// finds the LocalConfig and the DebugScreen (unless authored) and follows the configuration's
// changes until disabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "Voltrik/Managers/LocalConfig.h"

namespace Voltrik::Screens {
class DebugScreen;
}

namespace Voltrik::UI {

class TouchShower : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.TouchShower";
    static constexpr const char* Key = "show_touches";

    // ---- authored ----
    engine::Prefab<engine::RectTransform> touchPrefab;
    engine::Ref<Screens::DebugScreen> debugScreen;

    // The markers, by finger id.
    const std::vector<engine::Ref<engine::RectTransform>>& touchInstances() const { return touchInstances_; }

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnReady();
    void Switch();
    void OnLocalValueChanged(const std::string& key);
    void Place(engine::RectTransform& marker, glm::vec2 position) const;

    engine::Ref<Managers::LocalConfig> localConfig;
    // The debug screen's rectangle.
    engine::Ref<engine::RectTransform> rt;
    std::vector<engine::Ref<engine::RectTransform>> touchInstances_;
    bool show_ = false;
    // The configuration whose change event is subscribed.
    engine::Ref<Managers::LocalConfig> subscribed_;
};

}  // namespace Voltrik::UI
