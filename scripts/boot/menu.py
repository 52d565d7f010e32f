"""The RootScreen's layout: the main menu. A card at the bottom left, in reach of a thumb on a
phone, keeps the moving Level-0 backdrop in view; the full-screen button (browsers only) sits at
the top right. Where a keyboard and a mouse play the game, the card names their controls."""

from common import (CAPTION_SIZE, MARGIN, MUTED, button, column_card, heading, note, rect, rule, safe_area,
                    screen, spacer)

CARD_WIDTH = 296


def screen_object():
    menu = column_card("Menu", rect((0, 0), (0, 0), (MARGIN + 16, MARGIN + 32), (CARD_WIDTH, 0), (0, 0)), [
        spacer(4),
        heading("VOLTRIK"),
        rule(),
        note("hover-tank arena", CAPTION_SIZE + 1, MUTED, name="Tagline"),
        spacer(8),
        button("Play", "Play", "menuPlay", primary=True),
        button("Options", "Options", "menuOptions"),
        button("Exit", "Exit", "menuExit"),
        note("WASD move · mouse aims\nleft button fires · Esc pauses", CAPTION_SIZE - 1, MUTED, name="Controls",
             lines=2, oid="menuControls"),
    ], padding=24)
    menu["components"].append({"type": "Voltrik.UI.ShowWithKeyboard", "target": "menuControls"})
    full = button("FullScreen", "Full screen", "menuFullScreen",
                  rect((1, 1), (1, 1), (-MARGIN, -MARGIN), (140, 40), (1, 1)), size=15,
                  extra=[{"type": "Voltrik.UI.FullScreenButton"}])
    return screen("RootScreen", "Voltrik.Screens.RootScreen",
                  {"playButton": "menuPlay", "optionsButton": "menuOptions", "exitButton": "menuExit",
                   "fullscreenButton": "menuFullScreen"},
                  [safe_area([menu, full])])
