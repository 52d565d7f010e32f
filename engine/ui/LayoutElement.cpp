#include "engine/ui/LayoutElement.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void LayoutElement::Awake() {
    // Authored sizes: not a number or infinite is unset, after one error naming the field.
    const std::pair<const char*, float*> fields[] = {{"minWidth", &minWidth},           {"minHeight", &minHeight},
                                                     {"preferredWidth", &preferredWidth}, {"preferredHeight", &preferredHeight},
                                                     {"flexibleWidth", &flexibleWidth}, {"flexibleHeight", &flexibleHeight}};
    for (const auto& [name, value] : fields) {
        if (std::isfinite(*value)) continue;
        Log::Error("[LayoutElement] " + gameObject()->GetName() + ": " + name + " must be a finite number, not " +
                   std::to_string(*value));
        *value = -1.0f;
    }
}

void LayoutElement::Reflect(FieldVisitor& v) {
    Behaviour::Reflect(v);
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine
