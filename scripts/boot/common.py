"""What every screen of the boot scene shares: the palette and type sizes, the frame of a screen (a
full-size canvas of its own under the UI root, inactive until the UI manager shows it), the safe
area its controls keep to, and the widgets every screen builds from: buttons, cards, titles."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from uikit import block, obj, rect, shadow, stretch, text  # noqa: E402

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


def safe_area(children, name="SafeArea"):
    """The part of the screen clear of notches and system bars; controls live inside it."""
    return obj(name, stretch(), [{"type": "Voltrik.UI.SafeArea"}], children)


def backdrop(color=DIM):
    """A full-screen veil over what lies beneath; it also catches clicks meant for the world."""
    return {"type": "Engine.UI.Image", "color": color, "raycastTarget": True}


def button(name, label, oid, rt, primary=False, size=BUTTON_SIZE, extra=()):
    """A rounded button with a centred label; `oid` names the object (and through it the Button)."""
    fill, edge, ink = (ACCENT, "#8CFFC0", ACCENT_INK) if primary else (BUTTON, BUTTON_EDGE, INK)
    return obj(name, rt, [block(fill, 10, border={"color": edge, "width": 1}, raycast=True),
                          dict({"type": "Engine.UI.Button"}, **_TINTS)] + list(extra),
               [obj("Label", stretch(), [text(label, size, ink, "Center", bold=True)])], oid=oid)


def stacked_button(name, label, oid, y, primary=False, width=None, inset=24):
    """A button across a card, `y` below the card's top."""
    rt = rect((0.5, 1), (0.5, 1), (0, -y), (width, BUTTON_HEIGHT), (0.5, 1)) if width else \
        {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -y],
         "sizeDelta": [-2 * inset, BUTTON_HEIGHT], "pivot": [0.5, 1]}
    return button(name, label, oid, rt, primary)


def card(name, rt, children, color=CARD):
    """A rounded translucent card with a hairline edge. No drop shadow: on a software rasteriser a
    shadow costs a block about four times its fill."""
    return obj(name, rt, [block(color, 18, border={"color": CARD_EDGE, "width": 1}, raycast=True)], children)


def title(value, y, size=TITLE_SIZE, color=INK, height=None, name="Title"):
    """A centred heading across its parent, `y` below the parent's top."""
    h = height or size + 12
    return obj(name, {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -y],
                      "sizeDelta": [0, h], "pivot": [0.5, 1]}, [text(value, size, color, "Center", bold=True)])


def caption(value, y, size=CAPTION_SIZE, color=MUTED, height=None, name="Caption", align="Center"):
    h = height or size + 8
    return obj(name, {"anchorMin": [0, 1], "anchorMax": [1, 1], "anchoredPosition": [0, -y],
                      "sizeDelta": [-32, h], "pivot": [0.5, 1]}, [text(value, size, color, align)])


def centred_card(name, width, height, children):
    return card(name, rect((0.5, 0.5), (0.5, 0.5), (0, 0), (width, height)), children)


__all__ = ["block", "shadow", "obj", "rect", "stretch", "text"]
