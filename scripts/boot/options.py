"""The OptionsScreen's layout: a card with the display-mode and resolution choices and Back. The
choices show only where the platform has them."""

from common import (BUTTON, BUTTON_EDGE, BUTTON_HEIGHT, CAPTION_SIZE, CARD_EDGE, INK, MUTED, backdrop, block,
                    centred_card, obj, rect, safe_area, screen, stacked_button, stretch, text, title)

ROW_HEIGHT = 32
LIST_HEIGHT = 168  # about five rows; longer lists scroll


def select(prefix, cls, y, caption):
    """One labelled drop-down row across the card, `y` below its top; `prefix` names its ids."""
    rows = obj("Rows", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [
        {"type": "Engine.UI.VerticalLayoutGroup", "spacing": 2, "padding": [4, 4, 4, 4],
         "childForceExpandHeight": False, "childControlHeight": False},
        {"type": "Engine.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}], oid=prefix + "Rows")
    dropdown = obj("Dropdown", rect((0, 0), (1, 0), (0, -4), (0, LIST_HEIGHT), (0.5, 1)), [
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
        obj("Arrow", rect((1, 0.5), (1, 0.5), (-18, 0), (16, 16)), [text("▾", 16, MUTED, "Center")]),
        dropdown])
    label = obj("Caption", rect((0, 1), (1, 1), (0, 0), (0, 18), (0.5, 1)), [text(caption, CAPTION_SIZE, MUTED)])
    return obj(caption.replace(" ", ""), rect((0, 1), (1, 1), (0, -y), (-48, 62), (0.5, 1)), [], [label, control],
               oid=prefix + "Option")


def screen_object():
    # Drawn in child order: the resolution row comes before the display-mode row so that the
    # display-mode list, opening downwards, covers it.
    panel = centred_card("Card", 320, 330, [
        title("OPTIONS", 24, 32),
        select("optResolution", "Voltrik.UI.ResolutionSelect", 158, "Resolution"),
        select("optDisplayMode", "Voltrik.UI.DisplayModeSelect", 84, "Display mode"),
        stacked_button("Back", "Back", "optionsBack", 330 - 24 - BUTTON_HEIGHT),
    ])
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
