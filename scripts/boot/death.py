"""The DeathScreen's layout: the level dimmed red behind a card with Restart and Exit to menu."""

from common import BUTTON_HEIGHT, DANGER, backdrop, caption, centred_card, safe_area, screen, stacked_button, title


def screen_object():
    panel = centred_card("Card", 300, 280, [
        title("DESTROYED", 24, 32, DANGER),
        caption("Your hover tank is scrap.", 72, 15),
        stacked_button("Restart", "Restart", "deathRestart", 116, primary=True),
        stacked_button("Exit", "Exit to menu", "deathExit", 116 + BUTTON_HEIGHT + 12),
    ])
    return screen("DeathScreen", "Voltrik.Screens.DeathScreen",
                  {"restartButton": "deathRestart", "exitButton": "deathExit"},
                  [safe_area([panel])], extra=[backdrop("#1A0508B8")])
