#pragma once
// RamStatus: the free memory on `statusText`, "💽 {MiB} MB" with the memory the system could
// hand out now in whole MiB, at least three digits ("💽 095 MB", "💽 2048 MB"); "💽 n/a" where
// the platform gives no figure (see engine::SystemMemory). Refreshed when enabled and once a
// frame.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Voltrik::UI {

class RamStatus : public engine::Behaviour {
public:
    static constexpr const char* ClassName = "Voltrik.UI.RamStatus";

    // ---- authored ----
    engine::Ref<engine::Text> statusText;

    // The label for `availableBytes` (none: no figure).
    static std::string Format(std::optional<std::uint64_t> availableBytes);

    void Reflect(engine::FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace Voltrik::UI
