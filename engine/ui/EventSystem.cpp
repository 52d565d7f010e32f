/*
 * Turns mouse, touch and key input into handler calls on UI objects. Process collects the frame's
 * graphics once, and the hit tests and the focus order read that list. Each pointer then goes
 * through Hover, PressDown, Move and Release, which find their targets by walking up from the hit
 * object and deliver through Send. Pointers and the selected object persist in a static State,
 * held by Ref because handlers may destroy objects between or during calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// One mouse or finger, kept from frame to frame. The click and drag targets are fixed at the press
// and cleared at the release, so moving over other objects in between does not change them.
struct Pointer {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // the hit object and its parents
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool down = false;
    bool seen = false;  // still reported this frame
};

// The items are filled at the start of Process and cleared at its end, because they hold raw
// pointers. Once set, mouseActive stays set until Reset.
struct State {
    std::vector<Pointer> pointers;
    std::vector<CanvasItem> items;  // this frame's graphics, for hit tests
    Ref<GameObject> selected;
    glm::vec2 lastMouse{0.0f};
    bool mouseActive = false;
};

State& state() {
    static State s;
    return s;
}

// The components on this one object that take H and may receive events now. The interfaces are
// unrelated to Component, so the cast goes sideways through the object's dynamic type.
template <class H>
std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (go == nullptr || !go->activeInHierarchy()) return out;
    for (Component* c : go->GetAllComponents())
        if (H* h = dynamic_cast<H*>(c); h != nullptr && c->IsActiveAndEnabled() && !c->IsDestroyPending()) out.push_back(h);
    return out;
}

// The first object from `go` up that takes H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (; go != nullptr; go = go->parent())
        if (!HandlersOn<H>(go).empty()) return go;
    return nullptr;
}

template <class H, class F>
void Send(GameObject* go, F call) {
    // Handlers may destroy or disable others; each is checked again before its call.
    std::vector<Ref<Component>> refs;
    // The list is turned into refs before the first call, since a raw pointer could dangle once a
    // handler destroys a component.
    for (H* h : HandlersOn<H>(go)) refs.emplace_back(dynamic_cast<Component*>(h));
    for (const Ref<Component>& r : refs)
        if (Component* c = r.Get(); c != nullptr && c->IsActiveAndEnabled())
            if (H* h = dynamic_cast<H*>(c)) call(*h);
}

// Clips are in layout units and the point in pixels. At a scale of 2, pixel (30, 30) is (15, 15),
// which lies inside the clip (10, 10, 100, 50). Points on the edge count as inside.
bool InClip(const CanvasItem& item, glm::vec2 screen) {
    if (!item.clipped) return true;
    const glm::vec2 p = screen / item.scale;
    return p.x >= item.clip.x && p.y >= item.clip.y && p.x <= item.clip.x + item.clip.z && p.y <= item.clip.y + item.clip.w;
}

// Searches backwards, because the item drawn last lies on top. A graphic that is no raycast
// target, or is clipped away at this point, lets the search go on to what is beneath it.
GameObject* Hit(glm::vec2 screen) {
    const auto& items = state().items;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && InClip(*it, screen) && it->graphic->Raycast(screen))
            return it->graphic->gameObject();
    return nullptr;
}

// Finds the pointer with this id or adds one. Adding can move the others in memory, so a reference
// must not be kept across a call for another id.
Pointer& PointerFor(int id) {
    auto& ps = state().pointers;
    for (Pointer& p : ps)
        if (p.data.pointerId == id) return p;
    ps.emplace_back();
    ps.back().data.pointerId = id;
    return ps.back();
}

std::vector<Ref<GameObject>> Chain(GameObject* go) {
    std::vector<Ref<GameObject>> out;
    for (; go != nullptr; go = go->parent()) out.emplace_back(go);
    return out;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& go) {
    return std::find(chain.begin(), chain.end(), go) != chain.end();
}

// Compares the old and new parent chains and reports only the difference: going from one button to
// another in the same panel, the panel hears nothing. Exits run from the innermost object
// outwards, enters from the outermost inwards.
void Hover(Pointer& p, GameObject* hit) {
    std::vector<Ref<GameObject>> next = Chain(hit);
    const std::vector<Ref<GameObject>> previous = p.hovered;
    // Stored before the events go out, so a handler that asks IsPointerOverUI gets the new state.
    p.hovered = next;
    p.data.pointerEnter = hit;
    for (const Ref<GameObject>& old : previous)
        if (!Contains(next, old)) Send<IPointerExitHandler>(old.Get(), [&](auto& h) { h.OnPointerExit(p.data); });
    for (auto it = next.rbegin(); it != next.rend(); ++it)
        if (!Contains(previous, *it)) Send<IPointerEnterHandler>(it->Get(), [&](auto& h) { h.OnPointerEnter(p.data); });
}

// Starts a press and fixes its targets, which may be different objects: for a button in a
// scrolling list, the button takes the press and the list the drag.
void PressDown(Pointer& p, GameObject* hit) {
    p.down = true;
    p.data.pressPosition = p.data.position;
    p.data.dragging = false;
    p.data.eligibleForClick = true;
    // The old selection goes first, so a down handler can select its own object and keep the
    // focus.
    EventSystem::SetSelected(nullptr);
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // Without a down handler the click target stands in, so it still gets the up event and still
    // counts as pressed when a drag starts elsewhere.
    p.data.pointerPress = downTarget != nullptr ? downTarget : clickTarget;
    p.clickTarget = clickTarget;
    p.dragTarget = FindHandler<IDragHandler>(hit);
    if (downTarget != nullptr) Send<IPointerDownHandler>(downTarget, [&](auto& h) { h.OnPointerDown(p.data); });
}

// Turns movement into a drag once the pointer is far enough from where it was pressed. The
// distance is measured from the press, not from the last frame, so slow movement adds up. When
// press and drag belong to the same object, a click can still follow.
void Move(Pointer& p) {
    if (!p.down) return;
    GameObject* drag = p.dragTarget.Get();
    if (drag == nullptr) return;
    bool began = false;
    if (!p.data.dragging) {
        if (glm::length(p.data.position - p.data.pressPosition) < EventSystem::DragThreshold) return;
        began = true;
        p.data.dragging = true;
        // A drag that another object takes (a list scrolled by a press on one of its buttons)
        // ends the press there: no click follows.
        if (GameObject* press = p.data.pointerPress.Get(); press != nullptr && press != drag) {
            Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p.data); });
            p.data.pointerPress = nullptr;
            p.clickTarget = nullptr;
            p.data.eligibleForClick = false;
        }
        Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(p.data); });
    }
    // The first drag event follows OnBeginDrag at once, even with no movement this frame; after
    // that a resting pointer sends none.
    if (began || p.data.delta != glm::vec2(0.0f)) Send<IDragHandler>(drag, [&](auto& h) { h.OnDrag(p.data); });
}

// Ends a press in the order up, click, end of drag. The click needs the release to lead to the
// same click handler as the press, so pressing a button's label and releasing on its background
// still clicks. A cancelled touch passes canClick as false and gets the other two only.
void Release(Pointer& p, GameObject* hit, bool canClick) {
    if (!p.down) return;
    p.down = false;
    if (GameObject* press = p.data.pointerPress.Get())
        Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(p.data); });
    GameObject* click = p.clickTarget.Get();
    if (canClick && p.data.eligibleForClick && click != nullptr && FindHandler<IPointerClickHandler>(hit) == click)
        Send<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(p.data); });
    if (p.data.dragging)
        if (GameObject* drag = p.dragTarget.Get())
            Send<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(p.data); });
    // Cleared after the calls, so the handlers above still see the drag and the pressed object.
    p.data.dragging = false;
    p.data.pointerPress = nullptr;
    p.clickTarget = nullptr;
    p.dragTarget = nullptr;
}

void ProcessMouse() {
    State& s = state();
    const glm::vec2 position = Input::mousePosition();
    bool anyButton = false;
    for (int b = 0; b < Input::MouseButtonCount; ++b)
        anyButton = anyButton || Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b);
    // A touch screen without a mouse never moves it: nothing hovers at the origin then.
    if (position != s.lastMouse || anyButton || Input::mouseScrollDelta() != glm::vec2(0.0f)) s.mouseActive = true;
    if (!s.mouseActive) return;
    Pointer& p = PointerFor(EventSystem::MousePointerId);
    p.seen = true;
    // Must be taken before lastMouse is overwritten below.
    p.data.delta = position - s.lastMouse;
    p.data.position = position;
    s.lastMouse = position;
    GameObject* hit = Hit(position);
    Hover(p, hit);
    // Any button pressed over the UI is claimed, although only button 0 presses and drags.
    for (int b = 0; b < Input::MouseButtonCount; ++b)
        if (Input::GetMouseButtonDown(b) && hit != nullptr) Input::ClaimMouseButton(b);
    // Press, move and release are handled in this order, so a button that went down and up within
    // one frame still clicks.
    if (Input::GetMouseButtonDown(0)) PressDown(p, hit);
    Move(p);
    if (Input::GetMouseButtonUp(0)) Release(p, hit, true);
    const glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel != glm::vec2(0.0f)) {
        // Set only while the scroll handlers run, so other events carry no scroll.
        p.data.scrollDelta = wheel;
        if (GameObject* target = FindHandler<IScrollHandler>(hit))
            Send<IScrollHandler>(target, [&](auto& h) { h.OnScroll(p.data); });
        p.data.scrollDelta = glm::vec2(0.0f);
    }
}

// Runs each finger through the same steps as the mouse, chosen by its phase.
void ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        Pointer& p = PointerFor(t.fingerId);
        p.seen = true;
        // A new touch has no earlier position to measure from, so it starts with no movement.
        p.data.delta = t.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.position - p.data.position;
        p.data.position = t.position;
        GameObject* hit = Hit(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                Hover(p, hit);
                if (hit != nullptr) Input::ClaimTouch(t.fingerId);
                PressDown(p, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Hover(p, hit);
                Move(p);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last movement is delivered before the release, so a drag ends at its final
                // position.
                Move(p);
                Release(p, hit, t.phase == TouchPhase::Ended);
                // A lifted finger is over nothing, so the objects it hovered get their exits now.
                Hover(p, nullptr);
                break;
        }
    }
}

glm::vec2 Centre(const Selectable& s) {
    const auto* rt = dynamic_cast<const RectTransform*>(s.transform());
    if (rt == nullptr) return glm::vec2(0.0f);
    const glm::vec4 r = rt->ScreenRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// Interactable selectables in drawing order (each once).
std::vector<Selectable*> FocusOrder() {
    // Walks up from each graphic to the nearest selectable, so the order follows the first graphic
    // drawn for it. A selectable that is not interactable also ends the walk; one further out is
    // not taken in its place.
    std::vector<Selectable*> out;
    for (const CanvasItem& item : state().items) {
        for (GameObject* go = item.graphic->gameObject(); go != nullptr; go = go->parent()) {
            Selectable* s = go->GetComponent<Selectable>();
            if (s == nullptr) continue;
            if (s->IsInteractable() && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
            break;
        }
    }
    return out;
}

Selectable* SelectedSelectable() {
    GameObject* go = state().selected.Get();
    return go != nullptr ? go->GetComponent<Selectable>() : nullptr;
}

// Picks the candidate ahead of `from` with the lowest score, or null when none lies that way.
// Going right, a centre at (100, 0) scores 100 and one at (60, 40) scores 60 + 2 * 40 = 140, so
// the first wins. On a tie the earlier in the order stays.
Selectable* Nearest(const std::vector<Selectable*>& order, Selectable* from, glm::vec2 dir) {
    const glm::vec2 origin = Centre(*from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : order) {
        if (s == from) continue;
        const glm::vec2 d = Centre(*s) - origin;
        const float along = glm::dot(d, dir);
        if (along <= 0.0f) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.0f * across;  // rather straight ahead than diagonally nearer
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// Moves the focus with Tab and the arrows, or submits the selected object. Navigation returns
// early, so a submit key pressed in the same frame is ignored.
void ProcessKeys() {
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    glm::vec2 dir(0.0f);
    if (Input::GetKeyDown(KeyCode::UpArrow)) dir = {0, 1};
    else if (Input::GetKeyDown(KeyCode::DownArrow)) dir = {0, -1};
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) dir = {-1, 0};
    else if (Input::GetKeyDown(KeyCode::RightArrow)) dir = {1, 0};
    const bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (!tab && dir == glm::vec2(0.0f) && !submit) return;

    Selectable* current = SelectedSelectable();
    // The selected object may have stopped being interactable since it got the focus; it then
    // loses it and receives no submit.
    if (current != nullptr && !current->IsInteractable()) {
        EventSystem::SetSelected(nullptr);
        current = nullptr;
    }
    if (tab || dir != glm::vec2(0.0f)) {
        const std::vector<Selectable*> order = FocusOrder();
        if (order.empty()) return;
        Selectable* next = nullptr;
        if (current == nullptr) {
            // With nothing focused, Tab or any arrow starts at the first selectable.
            next = order.front();
        } else if (tab) {
            const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
            const auto it = std::find(order.begin(), order.end(), current);
            const auto n = static_cast<std::ptrdiff_t>(order.size());
            const std::ptrdiff_t i = it == order.end() ? 0 : it - order.begin();
            // The extra + n keeps the index from going negative: with 3 entries, back from 0 gives
            // -1 % 3 = -1, then 2. Forward from 2 wraps to 0.
            next = order[static_cast<std::size_t>(((back ? i - 1 : i + 1) % n + n) % n)];
        } else {
            next = Nearest(order, current, dir);
        }
        // With nothing in the arrow's direction the focus stays where it is.
        if (next != nullptr) EventSystem::SetSelected(next->gameObject());
        return;
    }
    if (GameObject* go = state().selected.Get()) Send<ISubmitHandler>(go, [](auto& h) { h.OnSubmit(); });
}

}  // namespace

void EventSystem::Process() {
    State& s = state();
    s.items = CanvasRenderer::CollectGraphics();
    // Cleared here and set again by the mouse and touch steps, so the erase below removes the
    // fingers that are gone. Once the mouse is active it is marked each frame and stays.
    for (Pointer& p : s.pointers) p.seen = false;
    ProcessMouse();
    ProcessTouches();
    std::erase_if(s.pointers, [](const Pointer& p) { return !p.seen; });
    ProcessKeys();
    s.items.clear();
}

GameObject* EventSystem::RaycastTop(glm::vec2 screen) {
    State& s = state();
    // Within Process the frame's list is reused and left in place; at other times a list is
    // collected for this one query and dropped again.
    const bool fresh = s.items.empty();
    if (fresh) s.items = CanvasRenderer::CollectGraphics();
    GameObject* hit = Hit(screen);
    if (fresh) s.items.clear();
    return hit;
}

// Answers from the last hover result without a new hit test; a pointer that is not tracked is over
// nothing.
bool EventSystem::IsPointerOverUI(int pointerId) {
    for (const Pointer& p : state().pointers)
        if (p.data.pointerId == pointerId) return p.data.pointerEnter.Get() != nullptr;
    return false;
}

GameObject* EventSystem::currentSelected() { return state().selected.Get(); }

void EventSystem::SetSelected(GameObject* selected) {
    State& s = state();
    GameObject* old = s.selected.Get();
    if (old == selected) return;
    // Changed before the events, so currentSelected() already returns the new object inside
    // OnDeselect.
    s.selected = selected;
    if (old != nullptr) Send<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
    if (selected != nullptr) Send<ISelectHandler>(selected, [](auto& h) { h.OnSelect(); });
}

// Forgets pointers and selection without sending exit, up or deselect events.
void EventSystem::Reset() { state() = {}; }

}  // namespace engine
