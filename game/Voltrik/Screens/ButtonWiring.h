#pragma once
// ButtonWiring: the click listeners a screen adds to its buttons while it is enabled. Add() wires
// an action to a button (an unset button is skipped); Clear() removes every listener it added
// from the buttons still alive. An action that throws has its failure logged and does nothing
// further: a broken button never takes the frame down.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Voltrik::Screens {

class ButtonWiring {
public:
    ButtonWiring() = default;
    ButtonWiring(const ButtonWiring&) = delete;
    ButtonWiring& operator=(const ButtonWiring&) = delete;
    ~ButtonWiring() { Clear(); }

    void Add(const engine::Ref<engine::Button>& button, std::function<void()> action);
    void Clear();

private:
    struct Wire {
        engine::Ref<engine::Button> button;
        engine::EventToken token;
    };
    std::vector<Wire> wires_;
};

}  // namespace Voltrik::Screens
