"""The PauseScreen's layout."""

from common import screen


def screen_object():
    return screen("PauseScreen", "Voltrik.Screens.PauseScreen")
