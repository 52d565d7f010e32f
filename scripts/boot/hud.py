"""The GameScreen's layout: the in-game HUD. Hit points at the top left, the pause button at the
top right above the map's frame, the touch sticks at the bottom corners."""

from common import (ACCENT, CARD_EDGE, DANGER, INK, MARGIN, TRACK, block, button, obj, rect, safe_area, screen,
                    shadow, stretch, text)

BAR_WIDTH = 220
BAR_HEIGHT = 22
STICK = 132


def hp_bar():
    fill = obj("Fill", rect((0, 0.5), (0, 0.5), (0, 0), (0, BAR_HEIGHT - 6), (0, 0.5)),
               [{"type": "Engine.UI.Image", "id": "hudHpImage", "color": ACCENT, "raycastTarget": False}],
               oid="hudHpFill")
    track = obj("Track", rect((0, 0.5), (1, 0.5), (0, 0), (-6, BAR_HEIGHT - 6)), [], [fill], oid="hudHpTrack")
    value = obj("Value", stretch(), [text("", 13, INK, "Center", bold=True, cid="hudHpText")])
    return obj("HitPoints", rect((0, 1), (0, 1), (MARGIN, -MARGIN), (BAR_WIDTH, BAR_HEIGHT), (0, 1)), [
        block(TRACK + "D0", 8, border={"color": CARD_EDGE, "width": 1}),
        {"type": "Voltrik.UI.ProgressBar", "id": "hudHpProgress", "container": "hudHpTrack", "bar": "hudHpFill"},
        {"type": "Voltrik.UI.Bar", "id": "hudHpBar", "text": "hudHpText", "progressBar": "hudHpProgress",
         "bar": "hudHpImage", "fullColor": ACCENT, "emptyColor": DANGER}],
        [track, value])


def stick(name, cls, sid, anchor, x):
    handle = obj("Handle", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (52, 52)), [
        block("#E8ECF4D0", 26, border={"color": "#FFFFFF", "width": 2})], oid=sid + "Handle")
    return obj(name, rect(anchor, anchor, (x, MARGIN + STICK / 2 + 8), (STICK, STICK)), [
        block("#0A0F1A66", STICK / 2, border={"color": "#E8ECF466", "width": 2}, raycast=True),
        {"type": cls, "id": sid, "area": sid + "Area", "handle": sid + "Handle"}], [handle], oid=sid + "Area")


def screen_object():
    pause = button("Pause", "II", "hudPause", rect((1, 1), (1, 1), (-MARGIN, -MARGIN), (44, 44), (1, 1)), size=18)
    touch = obj("TouchControl", stretch(), [], [
        stick("Movement", "Voltrik.UI.TouchAxisMovement", "hudMoveStick", (0, 0), MARGIN + STICK / 2 + 8),
        stick("Direction", "Voltrik.UI.TouchAxisDirection", "hudAimStick", (1, 0), -(MARGIN + STICK / 2 + 8)),
    ], oid="hudTouch")
    return screen("GameScreen", "Voltrik.Screens.GameScreen",
                  {"pauseButton": "hudPause", "touchControl": "hudTouch", "hpBar": "hudHpBar"},
                  [safe_area([hp_bar(), pause, touch])])
