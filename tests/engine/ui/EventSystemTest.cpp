// Pointer events and keyboard focus through the real main loop on the null backend: what a click,
// a touch, a drag and the keys reach, and that a press the UI took never reaches the world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "UiTestSupport.h"

namespace engine_test {
namespace {

using engine::Input;

// Records the pointer events it takes as "<object>.<event>" in the shared log.
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IScrollHandler {
public:
    glm::vec2 lastPosition{0.0f};
    glm::vec2 lastScroll{0.0f};
    void OnPointerDown(engine::PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Log("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Log("beginDrag", e); }
    void OnDrag(engine::PointerEventData& e) override { Log("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Log("endDrag", e); }
    void OnScroll(engine::PointerEventData& e) override {
        // Stored here and not in Log, so the last wheel movement survives later presses and drags.
        lastScroll = e.scrollDelta;
        Log("scroll", e);
    }

private:
    // Every handler ends up here, so lastPosition follows whichever event came last. Mouse events
    // have a negative pointer id and get no suffix, while touches do: a press by finger 0 on Left
    // is logged as "Left.down#0", and the same press by mouse as "Left.down".
    void Log(const char* what, const engine::PointerEventData& e) {
        lastPosition = e.position;
        CallLog().push_back(gameObject()->GetName() + "." + what + (e.pointerId >= 0 ? "#" + std::to_string(e.pointerId) : ""));
    }
};

// Gameplay: fires on every press the UI did not take.
class Gun : public engine::Behaviour {
public:
    int shots = 0;
    int heldFrames = 0;

protected:
    // Reads raw input and then asks whether the UI claimed it, so the tests depend on the UI
    // handling a press before this runs in the same frame. Shots count the frame a press starts,
    // heldFrames every frame the button is down.
    void Update() override {
        if (Input::GetMouseButtonDown(0) && !Input::IsMouseButtonClaimed(0)) ++shots;
        if (Input::GetMouseButton(0) && !Input::IsMouseButtonClaimed(0)) ++heldFrames;
        for (int i = 0; i < Input::touchCount(); ++i) {
            // The index i only walks the touch list; the claim is looked up by the touch's own
            // fingerId.
            const engine::Touch t = Input::GetTouch(i);
            if (t.phase == engine::TouchPhase::Began && !Input::IsTouchClaimed(t.fingerId)) ++shots;
        }
    }
};

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }

    // Both anchors and the pivot are at the lower-left corner, so pos is the button's lower-left
    // corner and size its full extent. A click appends the button's name to clicks, which lets a
    // test check both who was clicked and in what order. The name is captured by value because the
    // handler outlives this call.
    engine::Button* MakeButton(engine::GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        auto* image = MakeGraphic<engine::Image>(parent, name, {{0, 0}, {0, 0}, pos, size, {0, 0}});
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        button->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    template <class T>
    T* MakeAt(engine::GameObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        return MakeGraphic<T>(parent, name, {{0, 0}, {0, 0}, pos, size, {0, 0}});
    }

    void MoveMouse(glm::vec2 p) {
        Input::SetMousePosition(p);
        Frame();
    }
    // Press and release are both queued before a single frame, and the mouse still delivers a full
    // click in it. A touch queued this way needs two frames, as the stick test shows.
    void Click(glm::vec2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, true);
        Input::SetMouseButton(0, false);
        Frame();
    }
    // The release gets a frame of its own, so that pressing the same key twice in a row counts as
    // two presses.
    void Key(engine::KeyCode key) {
        Input::SetKey(key, true);
        Frame();
        Input::SetKey(key, false);
        Frame();
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClicksLandOnTheTopmostGraphicAndLabelsClickTheirButton) {
    MakeButton(canvas, "Bottom", {0, 0}, {100, 100});
    // Bottom covers 0 to 100 and Top 50 to 150 on both axes, so (75, 75) lies in both and (25, 25)
    // in Bottom alone. Top is created later and is drawn above.
    engine::Button* top = MakeButton(canvas, "Top", {50, 50}, {100, 100});
    // Anchors from 0 to 1 with no size delta stretch the label over the whole button. The pointer
    // hits the text first, and the click must climb to the parent to reach the button.
    auto* label = MakeGraphic<engine::Text>(top->gameObject(), "Label", {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}});
    label->SetText("OK");

    Click({75, 75});   // the overlap, and the label on top of it
    Click({25, 25});   // the bottom one alone
    Click({300, 300}); // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Bottom"}));

    // A graphic that is no raycast target lets the pointer through.
    label->raycastTarget = false;
    // The button's own image has to let go as well, since it would otherwise still catch the
    // pointer beneath the label.
    top->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    Click({75, 75});
    EXPECT_EQ(clicks.back(), "Bottom");
}

TEST_F(EventSystemTest, ADisabledButtonTakesNoClickAndShieldsWhatLiesBelow) {
    MakeButton(canvas, "Below", {0, 0}, {100, 100});
    // Has the same rectangle as Below and is created after it, so a click that got through would
    // show up as "Below" in the list.
    engine::Button* off = MakeButton(canvas, "Off", {0, 0}, {100, 100});
    off->SetInteractable(false);
    Frame();
    EXPECT_EQ(off->state(), engine::SelectionState::Disabled);
    EXPECT_EQ(off->graphic()->tint(), off->disabledColor);
    Click({50, 50});
    EXPECT_TRUE(clicks.empty());
    // Pressing from code skips the pointer path, so this checks that the button itself refuses
    // while disabled.
    off->Press();
    EXPECT_TRUE(clicks.empty());

    off->SetInteractable(true);
    Click({50, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"Off"});
    // An inactive button is not there at all.
    off->gameObject()->SetActive(false);
    Click({50, 50});
    EXPECT_EQ(clicks.back(), "Below");
}

TEST_F(EventSystemTest, TintsFollowHoverAndPressAndAClickNeedsTheReleaseOnTheSameButton) {
    engine::Button* a = MakeButton(canvas, "A", {0, 0}, {100, 100});
    MakeButton(canvas, "B", {200, 0}, {100, 100});
    Frame();
    EXPECT_EQ(a->graphic()->tint(), a->normalColor);
    MoveMouse({50, 50});
    EXPECT_EQ(a->state(), engine::SelectionState::Highlighted);
    EXPECT_EQ(a->graphic()->tint(), a->highlightedColor);
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(a->state(), engine::SelectionState::Pressed);
    EXPECT_EQ(a->graphic()->tint(), a->pressedColor);
    // The pressed look is dropped once the pointer leaves, even with the button down. The release
    // then happens over B, where no press began, so neither button is clicked.
    MoveMouse({250, 50});  // still held, now over B
    EXPECT_EQ(a->state(), engine::SelectionState::Normal);
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI());
    MoveMouse({500, 500});
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, APressOnTheUiNeverReachesTheWorld) {
    MakeButton(canvas, "Pause", {0, 0}, {100, 100});
    Gun* gun = engine::GameObject::Create("Hero")->AddComponent<Gun>();

    // The press edge is visible to the gun in this frame, so only the claim keeps shots at 0.
    Click({50, 50});
    EXPECT_EQ(gun->shots, 0);
    EXPECT_EQ(clicks.size(), 1u);

    // Held over the button for frames, then released off it: none of it is the world's.
    Input::SetMousePosition({50, 50});
    Input::SetMouseButton(0, true);
    // The claim belongs to the press and not to the pointer's position: it must last through these
    // frames and through the move to (400, 400), where there is no UI.
    Frame(3);
    Input::SetMousePosition({400, 400});
    Frame();
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(gun->shots, 0);
    EXPECT_EQ(gun->heldFrames, 0);

    // In the world: the press is the world's, held frames too.
    Input::SetMouseButton(0, true);
    // The mouse still rests at (400, 400), away from the button. Two frames with the button down
    // give one shot, since the press edge exists only in the first, and two held frames.
    Frame(2);
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(gun->shots, 1);
    EXPECT_EQ(gun->heldFrames, 2);

    // Fingers: the one on the button is the UI's, the one beside it the world's.
    Input::TouchDown(7, {50, 50});
    Input::TouchDown(8, {400, 50});
    Frame();
    // One shot from the mouse plus one from the finger at (400, 50).
    EXPECT_EQ(gun->shots, 2);
    // The ids passed to TouchDown, 7 and 8, are not the finger ids that game code sees. Those are
    // handed out from 0 in order of arrival, so the finger on the button is 0 and the other is 1.
    EXPECT_TRUE(Input::IsTouchClaimed(0));
    EXPECT_FALSE(Input::IsTouchClaimed(1));
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI(0));
    Input::TouchUp(7, {50, 50});
    Input::TouchUp(8, {400, 50});
    Frame(2);
    EXPECT_EQ(clicks.size(), 2u);  // the finger tapped the button
    // The claim ends with the touch, so a later finger that gets id 0 is not mistaken for the
    // UI's.
    EXPECT_FALSE(Input::IsTouchClaimed(0));
}

TEST_F(EventSystemTest, TouchesPressDragAndReleaseEachOnTheirOwnStick) {
    auto* left = MakeAt<engine::Image>(canvas, "Left", {0, 0}, {200, 200})->gameObject()->AddComponent<PointerProbe>();
    MakeAt<engine::Image>(canvas, "Right", {400, 0}, {200, 200})->gameObject()->AddComponent<PointerProbe>();

    Input::TouchDown(100, {100, 100});
    Input::TouchDown(200, {500, 100});
    Frame();
    // Four units of travel produce no event at all. The next move puts the finger 30 units from
    // its start, and beginDrag and the first drag then arrive in the same frame.
    Input::TouchMove(100, {104, 100});  // below the drag threshold
    Frame();
    Input::TouchMove(100, {130, 100});
    Input::TouchMove(200, {500, 160});
    Frame();
    Input::TouchMove(100, {150, 100});
    // Only the left finger moved before this frame, which is why Left logs two drags and Right
    // one.
    Frame();
    Input::TouchUp(100, {150, 100});
    Input::TouchUp(200, {500, 160});
    Frame(2);

    // The probe handles both the press and the drag, so dragging does not cost it the click. On
    // release the order is up, click, endDrag.
    EXPECT_EQ(EntriesOf("Left."), (std::vector<std::string>{"Left.down#0", "Left.beginDrag#0", "Left.drag#0", "Left.drag#0",
                                                            "Left.up#0", "Left.click#0", "Left.endDrag#0"}));
    EXPECT_EQ(EntriesOf("Right."), (std::vector<std::string>{"Right.down#1", "Right.beginDrag#1", "Right.drag#1",
                                                             "Right.up#1", "Right.click#1", "Right.endDrag#1"}));
    EXPECT_EQ(left->lastPosition, glm::vec2(150, 100));

    // A finger lifted between two frames still presses and releases, in two frames.
    CallLog().clear();
    // Both ends of the tap are queued before a frame runs. The release is held back one frame, so
    // code that polls once per frame cannot miss the touch.
    Input::TouchDown(300, {50, 50});
    Input::TouchUp(300, {50, 50});
    Frame();
    EXPECT_EQ(EntriesOf("Left."), std::vector<std::string>{"Left.down#0"});
    Frame();
    EXPECT_EQ(EntriesOf("Left."), (std::vector<std::string>{"Left.down#0", "Left.up#0", "Left.click#0"}));
}

TEST_F(EventSystemTest, ADragTakenByTheParentCancelsTheButtonsClick) {
    engine::GameObject* list = MakeAt<engine::Image>(canvas, "List", {0, 0}, {300, 300})->gameObject();
    // The probe sits on the list behind the row. The row's button takes the press, which is why
    // the expected log has no "List.down", but the drag goes up to the list.
    list->AddComponent<PointerProbe>();
    engine::Button* row = MakeButton(list, "Row", {0, 0}, {300, 50});
    Input::SetMousePosition({50, 25});
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(row->state(), engine::SelectionState::Pressed);
    // From y 25 to 60 is 35 units, enough to start a drag. The list takes it over and the row
    // gives up its pressed state.
    MoveMouse({50, 60});
    EXPECT_EQ(row->state(), engine::SelectionState::Normal);
    // Going back over the row before letting go shows that the click stays cancelled even though
    // press and release are on the same button. This move also causes the second drag entry, in
    // the frame of the release.
    Input::SetMousePosition({50, 25});
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(EntriesOf("List."), (std::vector<std::string>{"List.beginDrag", "List.drag", "List.drag", "List.endDrag"}));

    // The wheel goes to the scroll handler under the mouse.
    Input::AddMouseScroll({0, -2});
    Frame();
    // The mouse is still at (50, 25), over the row, so the scroll passes up from the button to the
    // list's probe.
    EXPECT_EQ(list->GetComponent<PointerProbe>()->lastScroll, glm::vec2(0, -2));
}

TEST_F(EventSystemTest, MasksLimitWhereClippedGraphicsAreHit) {
    engine::GameObject* view = MakeRect(canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
    view->AddComponent<engine::RectMask2D>();
    MakeButton(view, "Long", {0, 0}, {300, 50});
    // Inside the button's 300-unit width but beyond the mask's right edge at 100.
    Click({250, 25});
    EXPECT_TRUE(clicks.empty());
    Click({50, 25});
    EXPECT_EQ(clicks, std::vector<std::string>{"Long"});
}

TEST_F(EventSystemTest, TabAndArrowsMoveTheFocusAndEnterOrSpacePress) {
    engine::Button* a = MakeButton(canvas, "A", {0, 0}, {50, 50});
    engine::Button* b = MakeButton(canvas, "B", {100, 0}, {50, 50});
    engine::Button* skipped = MakeButton(canvas, "Skipped", {200, 0}, {50, 50});
    // C stands directly above B, which gives the up arrow a target. In creation order it follows
    // the disabled button, which gives Tab something to skip.
    engine::Button* c = MakeButton(canvas, "C", {100, 100}, {50, 50});
    skipped->SetInteractable(false);
    Frame();

    Key(engine::KeyCode::Tab);
    EXPECT_EQ(engine::EventSystem::currentSelected(), a->gameObject());
    EXPECT_EQ(a->state(), engine::SelectionState::Selected);
    EXPECT_EQ(a->graphic()->tint(), a->selectedColor);
    Key(engine::KeyCode::Tab);
    EXPECT_EQ(engine::EventSystem::currentSelected(), b->gameObject());
    EXPECT_EQ(a->graphic()->tint(), a->normalColor);
    Key(engine::KeyCode::Tab);
    EXPECT_EQ(engine::EventSystem::currentSelected(), c->gameObject());  // past the disabled one
    // Shift stays down through both frames of the Tab key, and reverses the direction: from C back
    // over the disabled button to B.
    Input::SetKey(engine::KeyCode::LeftShift, true);
    Key(engine::KeyCode::Tab);
    Input::SetKey(engine::KeyCode::LeftShift, false);
    EXPECT_EQ(engine::EventSystem::currentSelected(), b->gameObject());

    Key(engine::KeyCode::UpArrow);
    EXPECT_EQ(engine::EventSystem::currentSelected(), c->gameObject());
    Key(engine::KeyCode::DownArrow);
    // The down arrow has returned the focus from C to B, and A is the next button to its left.
    Key(engine::KeyCode::LeftArrow);
    EXPECT_EQ(engine::EventSystem::currentSelected(), a->gameObject());
    Key(engine::KeyCode::LeftArrow);  // nothing further left: stays
    EXPECT_EQ(engine::EventSystem::currentSelected(), a->gameObject());

    Key(engine::KeyCode::Return);
    Key(engine::KeyCode::Space);
    // Return and Space each press the focused button once, hence two entries for A.
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A"}));

    // A pointer press takes the focus away.
    Click({500, 500});
    EXPECT_EQ(engine::EventSystem::currentSelected(), nullptr);
    EXPECT_EQ(a->state(), engine::SelectionState::Normal);
}

}  // namespace
}  // namespace engine_test
