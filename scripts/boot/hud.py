"""The GameScreen's layout."""

from common import screen


def screen_object():
    return screen("GameScreen", "Voltrik.Screens.GameScreen")
