"""The DeathScreen's layout: the level dimmed red behind a card with Restart and Exit to menu."""

from common import DANGER, HEADING_SIZE, BODY_SIZE, backdrop, button, column_card, heading, note, rect, safe_area, \
    screen, spacer


def screen_object():
    panel = column_card("Card", rect(size=(300, 0)), [
        heading("DESTROYED", HEADING_SIZE, DANGER),
        note("Your hover tank is scrap.", BODY_SIZE, name="Message"),
        spacer(4),
        button("Restart", "Restart", "deathRestart", primary=True),
        button("Exit", "Exit to menu", "deathExit"),
    ])
    return screen("DeathScreen", "Voltrik.Screens.DeathScreen",
                  {"restartButton": "deathRestart", "exitButton": "deathExit"},
                  [safe_area([panel])], extra=[backdrop("#1A0508B8")])
