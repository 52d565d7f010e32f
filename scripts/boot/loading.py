"""The loading overlay: drawn over everything while the scene flows swap content scenes. The game's
name, the progress bar (a rounded track with a glowing fill, both blocks) and a caption, centred
on a plain backdrop."""

from common import ACCENT, CARD_EDGE, INK, MUTED, PANEL, TITLE_SIZE, TRACK, block, gradient, obj, rect, screen, text

BAR_WIDTH = 300
BAR_HEIGHT = 14


def screen_object():
    name = obj("Title", rect(pos=(0, 64), size=(320, TITLE_SIZE + 12)), [text("VOLTRIK", TITLE_SIZE, INK, "Center", bold=True)])
    # The fill's width is driven by the bar; its pivot and anchors hold it to the track's left edge.
    fill = obj("Fill", rect((0, 0.5), (0, 0.5), (2, 0), (0, BAR_HEIGHT - 4), (0, 0.5)),
               [block("#00000000", (BAR_HEIGHT - 4) / 2,
                      fill=gradient([("#1FCB6B", 0), (ACCENT, 0.7), ("#B8FFD6", 1)]))], oid="loadingFill")
    track = obj("Track", rect((0, 0.5), (1, 0.5), (0, 0), (-4, BAR_HEIGHT - 4)), [], [fill], oid="loadingTrack")
    bar = obj("ProgressBar", rect(pos=(0, 0), size=(BAR_WIDTH, BAR_HEIGHT)),
              [block(TRACK, BAR_HEIGHT / 2, border={"color": CARD_EDGE, "width": 1}),
               {"type": "Voltrik.UI.ProgressBar", "container": "loadingTrack", "bar": "loadingFill"}],
              [track], oid="loadingBar")
    caption = obj("Caption", rect(pos=(0, -34), size=(320, 24)), [text("Loading", 15, MUTED, "Center")], oid="loadingText")
    return screen("LoadingScreen", "Voltrik.Screens.LoadingScreen",
                  {"loadingText": "loadingText", "progressBar": "loadingBar"}, [name, bar, caption],
                  sorting=100, static=True, oid="loading", covers=True,
                  extra=[{"type": "Engine.UI.Image", "color": PANEL}])
