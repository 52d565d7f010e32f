"""The debug console: drawn over every other screen, shown at start when "console" is on."""

from common import screen


def screen_object():
    return screen("DebugScreen", "Voltrik.Screens.DebugScreen", sorting=200, static=True)


def prefabs():
    """Templates the console instantiates, by path under data/prefabs."""
    return {}
