#pragma once
// Manager: base of the child managers that sit beside MainManager on the root object and are
// found through MainManager::GetManager<T>() by their exact class. What "ready" means is each
// manager's own business; only the game manager sets it so far.
#include "engine/core/Component.h"

namespace Voltrik::Managers {

class Manager : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.Managers.Manager";

    bool IsReady() const { return isReady_; }

protected:
    void SetReady(bool ready) { isReady_ = ready; }

private:
    bool isReady_ = false;
};

}  // namespace Voltrik::Managers
