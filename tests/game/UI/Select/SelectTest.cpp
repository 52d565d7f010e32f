// The drop-down: its first entry at enabling, opening and closing the list, choosing a row, and a
// control disabled while open.
#include <gtest/gtest.h>

#include "game/UI/SelectFixture.h"

using Voltrik::UI::Select;
using VoltrikTest::Entry;

namespace {

// Drives a drop-down through its button and rows and checks its value, label, open state and the
// row objects under the list. A press opens the list and makes one row per entry; a clicked row
// sets the value and may close the list. Closing empties Rows() at once, but the row objects stay
// until the end of the frame, so tests that count children run Frame() first. Several tests repeat
// a step, because a leftover row or listener shows up only the second time.
class SelectTest : public VoltrikTest::SelectFixture {
protected:
    const std::vector<Select::Item> colours{Entry("Red", "red"), Entry("Green", "green"), Entry("Blue", "blue")};
};

TEST_F(SelectTest, EnablingActivatesTheFirstEntry) {
    Select* select = MakeSelect(colours);
    EXPECT_EQ(select->Value(), "red");
    EXPECT_EQ(LabelOf(select), "Red");
    ASSERT_NE(select->ActiveItem(), nullptr);
    EXPECT_EQ(select->ActiveItem()->text, "Red");
    EXPECT_FALSE(select->IsOpened());
    EXPECT_FALSE(select->dropdown->gameObject()->activeSelf());
}

TEST_F(SelectTest, WithoutEntriesNothingIsActiveAndTheListOpensEmpty) {
    Select* select = MakeSelect();
    EXPECT_EQ(select->Value(), "");
    EXPECT_EQ(select->ActiveItem(), nullptr);
    // An empty list must still open, so the panel's state is checked apart from its rows.
    select->button->Press();
    EXPECT_TRUE(select->IsOpened());
    EXPECT_TRUE(select->dropdown->gameObject()->activeSelf());
    EXPECT_TRUE(RowTexts().empty());
}

TEST_F(SelectTest, ButtonOpensOneRowPerEntryAndClosesWithoutLeavingRows) {
    Select* select = MakeSelect(colours);
    // The second round would show six rows if the first close had left its three behind.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        select->button->Press();
        EXPECT_TRUE(select->IsOpened());
        EXPECT_TRUE(select->dropdown->gameObject()->activeSelf());
        EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Red", "Green", "Blue"}));
        ASSERT_EQ(select->Rows().size(), 3u);
        EXPECT_EQ(select->Rows()[1]->Data().value, "green");

        select->button->Press();
        EXPECT_FALSE(select->IsOpened());
        EXPECT_FALSE(select->dropdown->gameObject()->activeSelf());
        EXPECT_TRUE(select->Rows().empty());
        Frame();
        // ChildCount also counts rows waiting for destruction, which RowTexts skips, so the frame
        // has to end before this check.
        EXPECT_EQ(container->ChildCount(), 0u) << "the rows are gone at the end of the frame";
    }
}

TEST_F(SelectTest, SwitchToTheCurrentStateChangesNothing) {
    Select* select = MakeSelect(colours);
    select->Switch(false);
    EXPECT_FALSE(select->IsOpened());
    select->Switch(true);
    // Opening twice must not build the rows again, or there would be six.
    select->Switch(true);
    EXPECT_EQ(RowTexts().size(), 3u);
}

TEST_F(SelectTest, ClickingARowChoosesItsEntryAndClosesOnlyWhenAskedTo) {
    struct Case {
        bool closeOnSelect;
        bool openAfter;
    };
    // The first case closes on a choice and ends with no rows; the second stays open and keeps all
    // three.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.closeOnSelect);
        Select* select = MakeSelect(colours, c.closeOnSelect);
        int opened = 0;
        select->button->Press();
        ClickRow(select, 2);
        EXPECT_EQ(select->Value(), "blue");
        EXPECT_EQ(LabelOf(select), "Blue");
        EXPECT_EQ(select->ActiveItem()->value, "blue");
        EXPECT_EQ(select->IsOpened(), c.openAfter);
        EXPECT_EQ(select->dropdown->gameObject()->activeSelf(), c.openAfter);
        Frame();
        opened = static_cast<int>(RowTexts().size());
        EXPECT_EQ(opened, c.openAfter ? 3 : 0);
        if (c.openAfter) {
            // The list is still open here, so a second choice needs no new press and replaces
            // "blue" with "green".
            ClickRow(select, 1);
            EXPECT_EQ(select->Value(), "green");
        }
        // The next case builds another control and points container at its list, so this one is
        // destroyed first; the frame completes the destruction.
        engine::Object::Destroy(select->gameObject());
        Frame();
    }
}

TEST_F(SelectTest, ControlDisabledWhileOpenComesBackWithoutDuplicateRows) {
    Select* select = MakeSelect(colours);
    select->button->Press();
    ClickRow(select, 1);
    // closeOnSelect is false by default, so the list is still open after the click, which the next
    // step relies on.
    ASSERT_TRUE(select->IsOpened());

    select->gameObject()->SetActive(false);
    EXPECT_FALSE(select->IsOpened()) << "disabling closes the list";
    select->button->Press();  // a button that is not active takes no click
    Frame();
    select->gameObject()->SetActive(true);
    // Enabling falls back to the first entry only when nothing was chosen; a reset would give
    // "red" here.
    EXPECT_EQ(select->Value(), "green") << "the choice survives";
    EXPECT_EQ(LabelOf(select), "Green");
    EXPECT_FALSE(select->IsOpened());
    EXPECT_TRUE(RowTexts().empty());

    select->button->Press();
    Frame();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Red", "Green", "Blue"}));
    select->button->Press();
    Frame();
    EXPECT_EQ(container->ChildCount(), 0u);
}

TEST_F(SelectTest, RowsFollowTheButtonOnlyWhileEnabled) {
    Select* select = MakeSelect(colours);
    // This disables the component and leaves its object active, so the button can still be pressed
    // and just the missing listener keeps the list shut.
    select->SetEnabled(false);
    select->button->Press();
    EXPECT_FALSE(select->IsOpened()) << "a disabled control does not listen to its button";
    select->SetEnabled(true);
    select->button->Press();
    EXPECT_TRUE(select->IsOpened());
}

TEST_F(SelectTest, DisablingUnwiresTheButtonItWiredEvenWhenAnotherWasSetSince) {
    Select* select = MakeSelect(colours);
    // Keeps the first button at hand, since the control's field is about to point to another one.
    engine::Button* wired = select->button.Get();
    ASSERT_EQ(wired->onClick.Count(), 1u);
    // Replacing the field does not move the listener; the new button is wired at the next
    // enabling.
    select->button = MakeRect(canvas, "OtherButton")->AddComponent<engine::Button>();
    select->SetEnabled(false);
    EXPECT_EQ(wired->onClick.Count(), 0u) << "a destroyed control must leave no listener behind";
    select->SetEnabled(true);
    EXPECT_EQ(select->button->onClick.Count(), 1u);
    EXPECT_EQ(wired->onClick.Count(), 0u);
}

}  // namespace
