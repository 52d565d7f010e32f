#include "Voltrik/External/External.h"

#ifdef __EMSCRIPTEN__
// Implemented in web/External.js; each answers 0 when the page offers nothing.
extern "C" {
// C linkage keeps these names unmangled, so they can be matched with the script's functions.
int voltrik_external_has_page();
void voltrik_external_fullscreen();
int voltrik_external_is_mobile();
void voltrik_external_show_popup(const char* msg, const char* type);
}
#endif

namespace Voltrik {

#ifdef __EMSCRIPTEN__
bool External::HasPage() { return voltrik_external_has_page() != 0; }
void External::Fullscreen() { voltrik_external_fullscreen(); }
bool External::IsMobile() { return voltrik_external_is_mobile() != 0; }
void External::ShowPopup(const std::string& msg, const std::string& type) {
    // The pointers belong to the caller's strings, so the script must not keep them after the
    // call.
    voltrik_external_show_popup(msg.c_str(), type.c_str());
}
#else
bool External::HasPage() { return false; }
void External::Fullscreen() {}
bool External::IsMobile() { return false; }
void External::ShowPopup(const std::string& msg, const std::string& type) {
    (void)msg;
    (void)type;
}
#endif

}  // namespace Voltrik
