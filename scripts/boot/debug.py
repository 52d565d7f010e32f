"""The debug console: drawn over every other screen (static sorting order 200), shown at start when
"console" is on, and flipped with F1 or the backquote key. Nothing on it that is not a panel catches
the pointer, so the game's screens stay clickable around it.

Where it sits, clear of the HUD (hit points top-left, pause and the map top-right, touch sticks in
the bottom corners) and of the menus' cards (the main menu's at the left, the others centred): the
dock, a small pill with the status icon and the frame rate that opens and closes the log window, at
the bottom centre just above the sticks; the window at the left, between the HUD's top row and
the dock; the error notice at the top, below that row (on a desktop beside the window, clear of
the map view). All three keep to the safe area; touch markers go where the fingers are. Widths that must
suit a 360-unit phone and a 1280-unit desktop alike are written as a fraction of the screen plus a
fixed part (see `fit`)."""

from common import ACCENT, ALERT, ALERT_EDGE, CONSOLE, CONSOLE_EDGE, CONSOLE_ROW, INK, MUTED, safe_area, screen
from uikit import block, obj, rect, stretch, text

LOG_PREFAB = "Debug/LogMessage"
TOUCH_PREFAB = "Debug/TouchMarker"

DOCK_W, DOCK_H = 98, 32
DOCK_BOTTOM = 164    # just above the HUD's touch sticks (their tops are 156 up)
MARGIN = 8
WINDOW_TOP = 68      # below the HUD's top row: its hit points and its pause button
WINDOW_BOTTOM = DOCK_BOTTOM + DOCK_H + 8  # above the dock, and so above the sticks
WINDOW_RIGHT = 660   # the window's right edge at 1280 units
# The phone's short side and the desktop's narrowest width, in layout units.
PHONE_W, DESKTOP_W = 360, 1280


def offsets(anchor_min, anchor_max, left, bottom, right, top, pivot=(0.5, 0.5)):
    """A rectangle by its anchors and the offsets of its corners from them (bottom-left, top-right)."""
    size = [right - left, top - bottom]
    pos = [left + size[0] * pivot[0], bottom + size[1] * pivot[1]]
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "anchoredPosition": pos,
            "sizeDelta": size, "pivot": list(pivot)}


def fit(phone, desktop):
    """(fraction, units): a length of fraction x screen width + units that is `phone` on a phone and
    `desktop` at 1280 units (and a little more on wider screens)."""
    fraction = (desktop - phone) / (DESKTOP_W - PHONE_W)
    return round(fraction, 4), round(phone - fraction * PHONE_W, 1)


def button(colors=None):
    c = {"type": "Engine.UI.Button", "normalColor": "#FFFFFF", "highlightedColor": "#FFFFFFE6",
         "pressedColor": "#FFFFFFB3", "disabledColor": "#FFFFFF80"}
    c.update(colors or {})
    return c


# ---- the dock ------------------------------------------------------------------------------------

def dock():
    """A pill at the bottom centre: the status icon, then the frame rate."""
    return obj("Dock", rect((0.5, 0), (0.5, 0), (0, DOCK_BOTTOM + DOCK_H / 2), (DOCK_W, DOCK_H)), [
        block(CONSOLE, DOCK_H / 2, border={"color": CONSOLE_EDGE, "width": 1}, raycast=True),
        dict(button(), id="switchButton")], [
        obj("Status", rect((0, 0.5), (0, 0.5), (8, 0), (26, 26), (0, 0.5)),
            [text("✅", 17, INK, "Center", cid="statusText")]),
        obj("Fps", rect((0, 0.5), (0, 0.5), (38, 0), (26, 16), (0, 0.5)),
            [text("", 12, INK, "Right", bold=True), {"type": "FpsMeter"}]),
        obj("FpsCaption", rect((0, 0.5), (0, 0.5), (67, -1), (24, 14), (0, 0.5)), [text("fps", 10, MUTED)]),
    ])


# ---- the log window ----------------------------------------------------------------------------

def switch(name, key, index, count=3):
    lo, hi = index / count, (index + 1) / count
    return obj(name, offsets((lo, 0), (hi, 1), 3, 0, -3, 0), [
        block("#151C2E", 8, border={"color": "#808080", "width": 2}, raycast=True, cid=name + "Block"),
        dict(button(), id=name + "Button"),
        {"type": "Voltrik.UI.LocalConfigSwitch", "block": name + "Block", "button": name + "Button",
         "parameter": key}],
        [obj("Label", stretch(2, 2, 0, 0), [text(key, 10, INK, "Center")])])


def window():
    right = fit(PHONE_W - MARGIN, WINDOW_RIGHT)
    left = MARGIN
    header = obj("Header", offsets((0, 1), (1, 1), 12, -30, -12, -6), [], [
        obj("Title", offsets((0, 0), (1, 1), 0, 0, -110, 0), [text("Console", 13, INK, bold=True)]),
        obj("Ram", offsets((1, 0), (1, 1), -110, 0, 0, 0),
            [text("💽 n/a", 11, MUTED, "Right", cid="ramText"), {"type": "Voltrik.UI.RamStatus",
                                                                  "statusText": "ramText"}]),
    ])
    switches = obj("Switches", offsets((0, 1), (1, 1), 9, -62, -9, -36), [], [
        switch("Console", "console", 0), switch("TouchControl", "touch_control", 1),
        switch("ShowTouches", "show_touches", 2)])
    info = obj("Info", offsets((0, 1), (1, 1), 12, -166, -12, -70), [
        block("#FFFFFF08", 8, border={"color": "#FFFFFF14", "width": 1})], [
        obj("Metrics", stretch(10, 10, 6, 4), [dict(text("", 10, MUTED, "Left", "Top"), lineSpacing=1.05),
                                               {"type": "Voltrik.UI.DebugInfo"}])])
    rows = obj("Rows", rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)), [
        {"type": "Engine.UI.VerticalLayoutGroup", "padding": [4, 4, 4, 4], "spacing": 3,
         "childControlWidth": True, "childControlHeight": True, "childForceExpandWidth": True,
         "childForceExpandHeight": False},
        {"type": "Engine.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}], oid="logRows")
    view = obj("View", stretch(0, 0, 0, 0), [
        block("#00000033", 8, raycast=True),
        {"type": "Engine.UI.RectMask2D"},
        {"type": "Engine.UI.ScrollRect", "id": "logScroll", "content": "logRows", "horizontal": False,
         "scrollSensitivity": 40}], [rows])
    to_bottom = obj("ToBottom", rect((1, 0), (1, 0), (-8, 8), (30, 30), (1, 0)), [
        block("#26324DF2", 15, border={"color": ACCENT, "width": 1}, raycast=True),
        dict(button(), id="toBottomButton")],
        [obj("Arrow", stretch(), [text("↓", 15, INK, "Center", bold=True)])])
    log = obj("Log", offsets((0, 0), (1, 1), 8, 8, -8, -172), [
        {"type": "Voltrik.UI.Logs", "id": "logs", "scrollRect": "logScroll", "content": "logRows",
         "toBottom": "toBottomButton", "logPrefab": LOG_PREFAB}], [view, to_bottom])
    return obj("Window", offsets((0, 0), (right[0], 1), left, WINDOW_BOTTOM, right[1], -WINDOW_TOP, (0, 0.5)), [
        block(CONSOLE, 14, border={"color": CONSOLE_EDGE, "width": 1}, raycast=True)],
        [header, switches, info, log], oid="window", active=False)


# ---- the error notice ----------------------------------------------------------------------------

def notification():
    # Across a phone; on a desktop between the open window and the map view.
    left = fit(12, WINDOW_RIGHT + 12)
    right = fit(PHONE_W - 12, 986)
    panel = obj("Panel", offsets((left[0], 1), (right[0], 1), left[1], -128, right[1], -68), [
        block(ALERT, 10, border={"color": ALERT_EDGE, "width": 1}), {"type": "Engine.UI.RectMask2D"}], [
        obj("Icon", rect((0, 0.5), (0, 0.5), (22, 0), (28, 28)), [text("⛔️", 18, INK, "Center")]),
        obj("Text", stretch(42, 12, 6, 6), [dict(text("", 12, INK, "Left", "Middle", cid="noticeText"), wrap=True)]),
    ], oid="noticePanel", active=False)
    return obj("Notification", stretch(), [
        {"type": "Voltrik.UI.DebugNotification", "id": "notification", "panel": "noticePanel", "text": "noticeText",
         "duration": 5}], [panel])


def touches():
    return obj("Touches", stretch(), [{"type": "Voltrik.UI.TouchShower", "touchPrefab": TOUCH_PREFAB,
                                       "debugScreen": "debugScreen"}])


def screen_object():
    return screen("DebugScreen", "Voltrik.Screens.DebugScreen", sorting=200, static=True, oid="debugScreen",
                  fields={"window": "window", "logs": "logs", "notification": "notification",
                          "switchButton": "switchButton", "statusText": "statusText"},
                  children=[safe_area([window(), dock(), notification()], "Panels"), touches()])


# ---- templates -----------------------------------------------------------------------------------

def log_message():
    inner = obj("Inner", rect((0, 1), (0, 1), (0, 0), (100, 20), (0.5, 1)), [
        block(CONSOLE_ROW, 6, raycast=True),
        dict(button({"highlightedColor": "#FFFFFF", "pressedColor": "#FFFFFFCC"}), id="button"),
        {"type": "Engine.UI.VerticalLayoutGroup", "padding": [8, 8, 4, 5], "spacing": 2, "childControlWidth": True,
         "childControlHeight": True, "childForceExpandWidth": True, "childForceExpandHeight": False}], [
        obj("Text", rect(), [dict(text("", 11, INK, "Left", "Top", cid="text"), wrap=True)]),
        obj("StackTrace", rect(), [dict(text("", 10, MUTED, "Left", "Top", cid="stackTrace"), wrap=True)],
            active=False),
    ], oid="inner")
    return {"name": "LogMessage", "id": "entry", "rectTransform": rect((0, 1), (0, 1), (0, 0), (100, 20), (0.5, 1)),
            "components": [
                {"type": "Engine.UI.LayoutElement", "id": "layout"},
                {"type": "Engine.UI.VerticalLayoutGroup", "childControlWidth": True, "childControlHeight": True,
                 "childForceExpandWidth": True, "childForceExpandHeight": False},
                {"type": "Voltrik.UI.LogMessage", "rectTransform": "entry", "layoutElement": "layout",
                 "inner": "inner", "button": "button", "text": "text", "stackTrace": "stackTrace"}],
            "children": [inner]}


def touch_marker():
    return {"name": "TouchMarker", "rectTransform": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (44, 44)),
            "components": [block("#FFFFFF26", 22, border={"color": "#FFFFFFE6", "width": 3})]}


def prefabs():
    """Templates the console instantiates, by path under data/prefabs."""
    return {LOG_PREFAB + ".json": log_message(), TOUCH_PREFAB + ".json": touch_marker()}
