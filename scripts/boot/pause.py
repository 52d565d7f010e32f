"""The PauseScreen's layout: the game dimmed behind a card with Resume, Options and Exit to menu;
the pause button stays where the HUD's was, so the same spot resumes."""

from common import (BUTTON_HEIGHT, MARGIN, backdrop, button, centred_card, rect, safe_area, screen, stacked_button,
                    title)


def screen_object():
    step = BUTTON_HEIGHT + 12
    panel = centred_card("Card", 300, 300, [
        title("PAUSED", 24, 32),
        stacked_button("Resume", "Resume", "pauseResume", 92, primary=True),
        stacked_button("Options", "Options", "pauseOptions", 92 + step),
        stacked_button("Exit", "Exit to menu", "pauseExit", 92 + 2 * step),
    ])
    toggle = button("Pause", "▶", "pausePause", rect((1, 1), (1, 1), (-MARGIN, -MARGIN), (44, 44), (1, 1)), size=18)
    full = button("FullScreen", "Full screen", "pauseFullScreen",
                  rect((0.5, 0), (0.5, 0), (0, MARGIN), (160, 40), (0.5, 0)), size=15,
                  extra=[{"type": "Voltrik.UI.FullScreenButton"}])
    return screen("PauseScreen", "Voltrik.Screens.PauseScreen",
                  {"pauseButton": "pausePause", "resumeButton": "pauseResume", "exitButton": "pauseExit",
                   "optionsButton": "pauseOptions", "fullscreenButton": "pauseFullScreen"},
                  [safe_area([panel, toggle, full])], extra=[backdrop()])
