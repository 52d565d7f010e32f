"""The OptionsScreen's layout."""

from common import screen


def screen_object():
    return screen("OptionsScreen", "Voltrik.Screens.OptionsScreen")
