#pragma once
// External: the bridge to a page hosting the game (browser builds). In a browser each call asks
// the page (the object the page sets as Module.voltrikPage, see web/shell.html); a page that
// offers an operation not, or no page at all (every other build), makes the call do nothing and
// IsMobile answer false.
#include <string>

namespace Voltrik {

class External {
public:
    // Whether a hosting page is there to talk to (a browser build whose page set up the bridge).
    static bool HasPage();
    // Switches the page between full screen and windowed.
    static void Fullscreen();
    // Whether the page runs on a phone or tablet.
    static bool IsMobile();
    // Shows `msg` in the page's own pop-up; `type` is the page's kind of pop-up ("error", ...).
    static void ShowPopup(const std::string& msg, const std::string& type);
};

}  // namespace Voltrik
