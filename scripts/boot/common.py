"""What every screen of the boot scene shares: the palette and type sizes, and the frame of a
screen (a full-size canvas of its own under the UI root, inactive until the UI manager shows it)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from uikit import stretch  # noqa: E402

# ---- palette -------------------------------------------------------------------------------------

INK = "#E8ECF4"        # titles and button labels
MUTED = "#98A3BA"      # captions
PANEL = "#101624"      # full-screen backgrounds (the loading overlay)
ACCENT = "#33FF88"     # the hero's green: progress, hit points


def screen(name, cls, fields=None, children=(), sorting=None, static=False, extra=(), oid=None):
    """A screen object: canvas, scaler, any `extra` components (a backdrop image), then the screen
    component of class `cls` with its authored `fields`."""
    canvas = {"type": "Engine.UI.Canvas"}
    if sorting is not None:
        canvas["sortingOrder"] = sorting
    component = {"type": cls}
    if oid:
        component["id"] = oid
    if static:
        component["staticOrder"] = True
    component.update(fields or {})
    o = {"name": name, "active": False, "rectTransform": stretch(),
         "components": [canvas, {"type": "Engine.UI.CanvasScaler"}] + list(extra) + [component]}
    if children:
        o["children"] = list(children)
    return o

# ---- the debug console -----------------------------------------------------------------------
CONSOLE = "#0A0F1CF0"       # its panels: dark and a little see-through, so the fight stays readable
CONSOLE_EDGE = "#33405E"    # their rims
CONSOLE_ROW = "#FFFFFF0D"   # a log entry's band
ALERT = "#2A0B12F2"         # the error notice
ALERT_EDGE = "#FF4D5E"
