"""The GameScreen's layout: the in-game HUD. Hit points at the top left, the pause button at the
top right above the map's frame, the touch sticks at the bottom corners."""

from common import (ACCENT, CARD, CARD_EDGE, DANGER, INK, MARGIN, TRACK, block, button, obj, rect, safe_area, screen,
                    shadow, stretch, text)

BAR_WIDTH = 130
BAR_HEIGHT = 10
STICK = 132


def hp_bar():
    """A small card at the top left: "HP", the bar (tinted from red to green by the hit points
    left) and the value beside it, where it reads on any fill."""
    fill = obj("Fill", rect((0, 0.5), (0, 0.5), (0, 0), (0, BAR_HEIGHT), (0, 0.5)),
               [{"type": "Engine.UI.Image", "id": "hudHpImage", "color": ACCENT, "raycastTarget": False}],
               oid="hudHpFill")
    track = obj("Track", rect((0, 0.5), (0, 0.5), (40, 0), (BAR_WIDTH, BAR_HEIGHT), (0, 0.5)),
                [block(TRACK, 2),
                 {"type": "Voltrik.UI.ProgressBar", "id": "hudHpProgress", "container": "hudHpTrack",
                  "bar": "hudHpFill"}], [fill], oid="hudHpTrack")
    label = obj("Label", rect((0, 0.5), (0, 0.5), (12, 0), (28, 20), (0, 0.5)), [text("HP", 13, ACCENT, bold=True)])
    value = obj("Value", rect((0, 0.5), (0, 0.5), (48 + BAR_WIDTH, 0), (86, 20), (0, 0.5)),
                [text("", 14, INK, bold=True, cid="hudHpText")])
    return obj("HitPoints", rect((0, 1), (0, 1), (MARGIN, -MARGIN), (48 + BAR_WIDTH + 92, 36), (0, 1)), [
        block(CARD, 10, border={"color": CARD_EDGE, "width": 1}),
        {"type": "Voltrik.UI.Bar", "id": "hudHpBar", "text": "hudHpText", "progressBar": "hudHpProgress",
         "bar": "hudHpImage", "fullColor": ACCENT, "emptyColor": DANGER}],
        [label, track, value])


def stick(name, cls, sid, anchor, x):
    handle = obj("Handle", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (52, 52)), [
        block("#E8ECF4D0", 26, border={"color": "#FFFFFF", "width": 2})], oid=sid + "Handle")
    return obj(name, rect(anchor, anchor, (x, MARGIN + STICK / 2 + 8), (STICK, STICK)), [
        block("#0A0F1A66", STICK / 2, border={"color": "#E8ECF466", "width": 2}, raycast=True),
        {"type": cls, "id": sid, "area": sid + "Area", "handle": sid + "Handle"}], [handle], oid=sid + "Area")


MAP = 168


def map_frame():
    """The map camera's window: a framed square under the pause button. The camera draws into the
    inner rectangle; the frame is drawn over the map's edge."""
    view = obj("View", stretch(3, 3, 3, 3), [{"type": "Voltrik.UI.MapView", "camera": "mapCamera"}])
    frame = obj("Frame", stretch(), [block("#00000000", 6, border={"color": CARD_EDGE, "width": 3})])
    return obj("Map", rect((1, 1), (1, 1), (-MARGIN, -(MARGIN + 44 + 10)), (MAP, MAP), (1, 1)), [],
               [view, frame])


def screen_object():
    pause = button("Pause", "II", "hudPause", rect((1, 1), (1, 1), (-MARGIN, -MARGIN), (44, 44), (1, 1)), size=18)
    touch = obj("TouchControl", stretch(), [], [
        stick("Movement", "Voltrik.UI.TouchAxisMovement", "hudMoveStick", (0, 0), MARGIN + STICK / 2 + 8),
        stick("Direction", "Voltrik.UI.TouchAxisDirection", "hudAimStick", (1, 0), -(MARGIN + STICK / 2 + 8)),
    ], oid="hudTouch")
    return screen("GameScreen", "Voltrik.Screens.GameScreen",
                  {"pauseButton": "hudPause", "touchControl": "hudTouch", "hpBar": "hudHpBar"},
                  [safe_area([hp_bar(), pause, map_frame(), touch])],
                  extra=[{"type": "Voltrik.UI.ShowWhileEnabled", "objects": ["cursor"]}])
