#pragma once
// External: the bridge to a page hosting the game (browser builds). On the platforms this build
// serves there is no page: the calls do nothing and IsMobile answers false.
#include <string>

namespace Voltrik {

class External {
public:
    static void Fullscreen() {}
    static bool IsMobile() { return false; }
    static void ShowPopup(const std::string& msg, const std::string& type) {
        (void)msg;
        (void)type;
    }
};

}  // namespace Voltrik
