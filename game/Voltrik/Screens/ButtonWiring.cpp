#include "Voltrik/Screens/ButtonWiring.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace Voltrik::Screens {

void ButtonWiring::Add(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    engine::Button* b = button.Get();
    if (!b) return;
    // The button's click reaches us from the UI event pass, which has no one to hand a failure to.
    const engine::EventToken token = b->onClick.Subscribe([action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    });
    wires_.push_back({engine::Ref<engine::Button>(b), token});
}

void ButtonWiring::Clear() {
    for (const Wire& w : wires_)
        if (engine::Button* b = w.button.Get()) b->onClick.Unsubscribe(w.token);
    wires_.clear();
}

}  // namespace Voltrik::Screens
