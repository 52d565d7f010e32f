/*
 * Builds the log list by instantiating the entry template under `content` and filling each copy
 * from its record. Add checks its references first and throws before anything is created. The
 * scroll button is wired separately, between OnEnable and OnDisable.
 */
#include "Voltrik/Screens/DebugScreen/Logs.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/reflect/FieldVisitor.h"

namespace Voltrik::UI {

void Logs::Reflect(engine::FieldVisitor& v) {
    engine::Behaviour::Reflect(v);
    v.Field("scrollRect", scrollRect);
    v.Field("content", content);
    v.Field("toBottom", toBottom);
    v.Field("logPrefab", logPrefab);
}

LogMessage* Logs::Add(const Managers::DebugManager::Log& log) {
    engine::RectTransform* parent = content.Get();
    if (!parent) throw engine::InvalidOperation("[" + gameObject()->GetName() + "][Logs] \"content\" is not set");
    if (!logPrefab)
        throw engine::InvalidOperation("[" + gameObject()->GetName() + "][Logs] \"logPrefab\" is not set");
    LogMessage* entry = engine::Instantiate(logPrefab, parent);
    // A null result means the template's root carries no LogMessage, so there is nothing to fill
    // or return.
    if (!entry)
        throw engine::InvalidOperation("[" + gameObject()->GetName() + "][Logs] \"logPrefab\" (" + logPrefab.Path() +
                                       ") has no Voltrik.UI.LogMessage on its root");
    // Filled before it is returned, because an entry skips its Update until Init has run.
    entry->Init(log);
    return entry;
}

void Logs::OnEnable() {
    wired_ = toBottom;
    if (engine::Button* b = wired_.Get()) b->onClick.Subscribe(this, &Logs::ToBottom);
}

void Logs::OnDisable() {
    if (engine::Button* b = wired_.Get()) b->onClick.Unsubscribe(this, &Logs::ToBottom);
    wired_ = nullptr;
}

void Logs::ToBottom() {
    // Normalized position 0 is the bottom end of the view.
    if (engine::ScrollRect* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(0.0f);
}

}  // namespace Voltrik::UI
