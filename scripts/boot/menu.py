"""The RootScreen's layout."""

from common import screen


def screen_object():
    return screen("RootScreen", "Voltrik.Screens.RootScreen")
