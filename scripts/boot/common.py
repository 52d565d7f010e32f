"""What every screen of the boot scene shares: the palette and type sizes, the frame of a screen (a
full-size canvas of its own under the UI root, inactive until the UI manager shows it), the safe
area its controls keep to, and the widgets every screen builds from: buttons, cards, titles."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from uikit import block, gradient, obj, rect, shadow, stretch, text  # noqa: E402

# ---- palette -------------------------------------------------------------------------------------

INK = "#E8ECF4"        # titles and button labels
MUTED = "#98A3BA"      # captions
PANEL = "#101624"      # full-screen backgrounds (the loading overlay)
ACCENT = "#33FF88"     # the hero's green: progress, hit points, the main action of a screen
ACCENT_INK = "#062414"  # labels on the accent
DANGER = "#FF4D5E"     # an empty hit-point bar, the death screen
CARD = "#121A2BE8"     # cards over the moving scene: translucent enough to feel part of it
CARD_EDGE = "#2E3A57"
BUTTON = "#1F2A42"
BUTTON_EDGE = "#3C4A6B"
TRACK = "#0A0F1A"      # the empty part of bars
DIM = "#05080FB0"      # the veil over a paused or finished game

# ---- type sizes (layout units) -----------------------------------------------------------------

TITLE_SIZE = 44
HEADING_SIZE = 28
BUTTON_SIZE = 18
BODY_SIZE = 15
CAPTION_SIZE = 13

BUTTON_HEIGHT = 48
MARGIN = 16            # from the safe area's edges

# Button tints: the block's colours are multiplied by these.
_TINTS = {"normalColor": "#FFFFFF", "highlightedColor": "#DDE6FF", "pressedColor": "#B8C4E0",
          "selectedColor": "#FFFFFF", "disabledColor": "#FFFFFF66"}


def screen(name, cls, fields=None, children=(), sorting=None, static=False, extra=(), oid=None, covers=False):
    """A screen object: canvas, scaler, any `extra` components (a backdrop image), then the screen
    component of class `cls` with its authored `fields`. `covers`: the screen paints the whole
    screen opaque, so no camera is drawn while it shows."""
    canvas = {"type": "Engine.UI.Canvas"}
    if sorting is not None:
        canvas["sortingOrder"] = sorting
    if covers:
        canvas["coversScreen"] = True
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


def safe_area(children, name="SafeArea"):
    """The part of the screen clear of notches and system bars; controls live inside it."""
    return obj(name, stretch(), [{"type": "Voltrik.UI.SafeArea"}], children)


def backdrop(color=DIM):
    """A full-screen veil over what lies beneath; it also catches clicks meant for the world."""
    return {"type": "Engine.UI.Image", "color": color, "raycastTarget": True}


def sized(o, height):
    """`o` as an entry of a column: the column gives it `height`."""
    o["components"].append({"type": "Engine.UI.LayoutElement", "preferredHeight": height})
    return o


def ignored(o):
    """`o` placed by its own rect transform inside a column."""
    o["components"].append({"type": "Engine.UI.LayoutElement", "ignoreLayout": True})
    return o


def button(name, label, oid, rt=None, primary=False, size=BUTTON_SIZE, extra=()):
    """A rounded button with a centred label; `oid` names the object (and through it the Button).
    Without `rt` it is an entry of a column, BUTTON_HEIGHT high."""
    fill, edge, ink = (ACCENT, "#8CFFC0", ACCENT_INK) if primary else (BUTTON, BUTTON_EDGE, INK)
    o = obj(name, rt or rect(), [block(fill, 10, border={"color": edge, "width": 1}, raycast=True),
                                 dict({"type": "Engine.UI.Button"}, **_TINTS)] + list(extra),
            [obj("Label", stretch(), [text(label, size, ink, "Center", bold=True)])], oid=oid)
    return o if rt else sized(o, BUTTON_HEIGHT)


def card(name, rt, children, color=CARD):
    """A rounded translucent card with a hairline edge. No drop shadow: on a software rasteriser a
    shadow costs a block about four times its fill."""
    return obj(name, rt, [block(color, 18, border={"color": CARD_EDGE, "width": 1}, raycast=True)], children)


def column_card(name, rt, entries, padding=24, spacing=12, color=CARD):
    """A card whose entries (made with sized(), button() or heading()) stack from its top, as
    high as they need; entries a platform hides take no room. `rt` gives its width and where its
    pivot sits; its height follows the entries."""
    c = card(name, rt, entries, color)
    c["components"] += [
        {"type": "Engine.UI.VerticalLayoutGroup", "padding": [padding, padding, padding, padding],
         "spacing": spacing, "childControlWidth": True, "childControlHeight": True,
         "childForceExpandWidth": True, "childForceExpandHeight": False},
        {"type": "Engine.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}]
    return c


def heading(value, size=TITLE_SIZE, color=INK, name="Title", extra_height=12):
    """A centred bold line as an entry of a column."""
    return sized(obj(name, rect(), [text(value, size, color, "Center", bold=True)]), size + extra_height)


def note(value, size=CAPTION_SIZE, color=MUTED, name="Caption", lines=1, oid=None, active=True):
    """A centred, wrapped caption as an entry of a column."""
    return sized(obj(name, rect(), [dict(text(value, size, color, "Center", "Top"), wrap=True)], oid=oid,
                     active=active), lines * (size + 6) + 2)


def rule(width=56, height=3, color=ACCENT, name="Rule"):
    """A short centred accent line as an entry of a column (under a title)."""
    return sized(obj(name, rect(), [], [obj("Line", rect(size=(width, height)), [block(color, height / 2)])]),
                 height + 6)


def spacer(height, name="Gap"):
    return sized(obj(name, rect()), height)

# ---- the debug console -----------------------------------------------------------------------
CONSOLE = "#0A0F1CF0"       # its panels: dark and a little see-through, so the fight stays readable
CONSOLE_EDGE = "#33405E"    # their rims
CONSOLE_ROW = "#FFFFFF0D"   # a log entry's band
ALERT = "#2A0B12F2"         # the error notice
ALERT_EDGE = DANGER

__all__ = ["block", "shadow", "obj", "rect", "stretch", "text"]
