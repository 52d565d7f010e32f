"""The OptionsScreen's layout: a card with the display-mode and resolution choices and Back. The
choices show only where the platform has them; where it has none, a note says so. The lists open
upwards: a later sibling draws over an earlier one, so a list opening downwards would lie under
the row below it."""

from common import (BODY_SIZE, BUTTON, BUTTON_EDGE, CAPTION_SIZE, HEADING_SIZE, INK, MUTED, backdrop, block, button,
                    column_card, heading, note, obj, rect, safe_area, screen, sized, stretch, text)

ROW_HEIGHT = 32


def select(prefix, cls, caption, rows_shown):
    """One labelled drop-down as an entry of the card's column; `prefix` names its ids. Its list
    is tall enough for `rows_shown` rows and scrolls beyond them."""
    rows = obj("Rows", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [
        {"type": "Engine.UI.VerticalLayoutGroup", "spacing": 2, "padding": [4, 4, 4, 4],
         "childForceExpandHeight": False, "childControlHeight": False},
        {"type": "Engine.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}], oid=prefix + "Rows")
    dropdown = obj("Dropdown", rect((0, 1), (1, 1), (0, 4), (0, rows_shown * (ROW_HEIGHT + 2) + 6), (0.5, 0)), [
        block("#18213A", 10, border={"color": BUTTON_EDGE, "width": 1}, raycast=True),
        {"type": "Engine.UI.RectMask2D"},
        {"type": "Engine.UI.ScrollRect", "content": prefix + "Rows", "horizontal": False, "scrollSensitivity": 30}],
        [rows], oid=prefix + "Dropdown", active=False)
    control = obj("Select", rect((0, 1), (1, 1), (0, -22), (0, 40), (0.5, 1)), [
        block(BUTTON, 10, border={"color": BUTTON_EDGE, "width": 1}, raycast=True),
        {"type": "Engine.UI.Button", "id": prefix + "Button", "normalColor": "#FFFFFF",
         "highlightedColor": "#DDE6FF", "pressedColor": "#B8C4E0"},
        {"type": cls, "button": prefix + "Button", "label": prefix + "Label", "dropdown": prefix + "Dropdown",
         "itemsContainer": prefix + "Rows", "itemPrefab": "UI/OptionRow", "closeOnSelect": True}], [
        obj("Label", stretch(14, 34, 0, 0), [text("", 16, INK, cid=prefix + "Label")]),
        obj("Arrow", rect((1, 0.5), (1, 0.5), (-18, 0), (16, 16)), [text("▴", 16, MUTED, "Center")]),
        dropdown])
    label = obj("Caption", rect((0, 1), (1, 1), (0, 0), (0, 18), (0.5, 1)), [text(caption, CAPTION_SIZE, MUTED)])
    return sized(obj(caption.replace(" ", ""), rect(), [], [label, control], oid=prefix + "Option"), 62)


def screen_object():
    panel = column_card("Card", rect(size=(320, 0)), [
        heading("OPTIONS", HEADING_SIZE),
        select("optDisplayMode", "Voltrik.UI.DisplayModeSelect", "Display mode", 2),
        select("optResolution", "Voltrik.UI.ResolutionSelect", "Resolution", 5),
        note("This device sets the display itself.", BODY_SIZE, name="Note", oid="optionsNote"),
        button("Back", "Back", "optionsBack"),
    ])
    panel["components"].append({"type": "Voltrik.UI.ShowWhenNoneShown", "target": "optionsNote",
                                "objects": ["optDisplayModeOption", "optResolutionOption"]})
    return screen("OptionsScreen", "Voltrik.Screens.OptionsScreen",
                  {"backButton": "optionsBack", "displayModeOption": "optDisplayModeOption",
                   "resolutionOption": "optResolutionOption"},
                  [safe_area([panel])], extra=[backdrop()])


def option_row():
    return {"name": "Row", "rectTransform": rect((0, 1), (0, 1), (0, 0), (100, ROW_HEIGHT), (0.5, 1)),
            "components": [
                block("#26324D", 8, raycast=True),
                {"type": "Engine.UI.Button", "id": "button", "normalColor": "#FFFFFF99",
                 "highlightedColor": "#FFFFFF", "pressedColor": "#B8C4E0"},
                {"type": "Engine.UI.LayoutElement", "preferredHeight": ROW_HEIGHT},
                {"type": "Voltrik.UI.DropdownItem", "button": "button", "label": "label"}],
            "children": [obj("Label", stretch(12, 12, 0, 0), [text("", 15, INK, cid="label")])]}


def prefabs():
    return {"UI/OptionRow.json": option_row()}
