"""The loading overlay: drawn over everything while the scene flows swap content scenes."""

from common import ACCENT, INK, PANEL, screen
from uikit import obj, rect, text


def screen_object():
    caption = obj("Caption", rect(pos=(0, 40), size=(320, 40)), [text("Loading", 24, INK, "Center")], oid="loadingText")
    fill = obj("Fill", rect((0, 0), (0, 1), (0, 0), (0, 0), (0, 0.5)),
               [{"type": "Engine.UI.Image", "color": ACCENT, "raycastTarget": False}], oid="loadingFill")
    bar = obj("ProgressBar", rect(size=(320, 12)),
              [{"type": "Engine.UI.Image", "color": "#2A3348", "raycastTarget": False},
               {"type": "Voltrik.UI.ProgressBar", "container": "loadingBar", "bar": "loadingFill"}],
              [fill], oid="loadingBar")
    return screen("LoadingScreen", "Voltrik.Screens.LoadingScreen",
                  {"loadingText": "loadingText", "progressBar": "loadingBar"}, [caption, bar],
                  sorting=100, static=True, oid="loading",
                  extra=[{"type": "Engine.UI.Image", "color": PANEL}])
