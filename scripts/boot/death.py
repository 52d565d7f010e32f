"""The DeathScreen's layout."""

from common import screen


def screen_object():
    return screen("DeathScreen", "Voltrik.Screens.DeathScreen")
