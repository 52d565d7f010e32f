"""The RootScreen's layout: the main menu, a card at the left over the moving Level-0 backdrop."""

from common import (BUTTON_HEIGHT, CAPTION_SIZE, MARGIN, MUTED, button, caption, card, rect, safe_area, screen,
                    stacked_button, title)

CARD_WIDTH = 296


def screen_object():
    buttons = [
        stacked_button("Play", "Play", "menuPlay", 132, primary=True),
        stacked_button("Options", "Options", "menuOptions", 132 + BUTTON_HEIGHT + 12),
        stacked_button("Exit", "Exit", "menuExit", 132 + 2 * (BUTTON_HEIGHT + 12)),
    ]
    menu = card("Menu", rect((0, 0.5), (0, 0.5), (MARGIN + 16, 0), (CARD_WIDTH, 330), (0, 0.5)), [
        title("VOLTRIK", 28),
        caption("hover-tank arena", 84, CAPTION_SIZE + 1, MUTED),
    ] + buttons)
    full = button("FullScreen", "Full screen", "menuFullScreen",
                  rect((1, 1), (1, 1), (-MARGIN, -MARGIN), (140, 40), (1, 1)), size=15,
                  extra=[{"type": "Voltrik.UI.FullScreenButton"}])
    return screen("RootScreen", "Voltrik.Screens.RootScreen",
                  {"playButton": "menuPlay", "optionsButton": "menuOptions", "exitButton": "menuExit",
                   "fullscreenButton": "menuFullScreen"},
                  [safe_area([menu, full])])
