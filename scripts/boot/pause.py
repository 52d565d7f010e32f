"""The PauseScreen's layout: the game dimmed behind a card with Resume, Options and Exit to menu
(and the full-screen button in a browser); the pause button stays where the HUD's was, so the
same spot resumes, and with a keyboard a hint says Escape does too."""

from common import (MARGIN, backdrop, button, column_card, heading, note, rect, safe_area, screen, spacer,
                    HEADING_SIZE)


def screen_object():
    panel = column_card("Card", rect(size=(300, 0)), [
        heading("PAUSED", HEADING_SIZE),
        note("Esc resumes", name="Hint", oid="pauseHint"),
        spacer(4),
        button("Resume", "Resume", "pauseResume", primary=True),
        button("Options", "Options", "pauseOptions"),
        button("Exit", "Exit to menu", "pauseExit"),
        button("FullScreen", "Full screen", "pauseFullScreen", extra=[{"type": "Voltrik.UI.FullScreenButton"}]),
    ])
    panel["components"].append({"type": "Voltrik.UI.ShowWithKeyboard", "target": "pauseHint"})
    toggle = button("Pause", "▶", "pausePause", rect((1, 1), (1, 1), (-MARGIN, -MARGIN), (44, 44), (1, 1)), size=18)
    return screen("PauseScreen", "Voltrik.Screens.PauseScreen",
                  {"pauseButton": "pausePause", "resumeButton": "pauseResume", "exitButton": "pauseExit",
                   "optionsButton": "pauseOptions", "fullscreenButton": "pauseFullScreen"},
                  [safe_area([panel, toggle])], extra=[backdrop()])
