#pragma once
// AudioDevice: the sound output, shared by every AudioSource. Main thread only.
//
// It opens on first need (the first clip loaded or played), never at start-up, and never makes
// the game fail: it tries the preferred driver (SDL's default choice unless SetPreferredDriver
// named one), then SDL's "dummy" driver, which plays to nowhere; when even that fails the game
// runs silent. Every play is counted either way, so tests can observe sounds on any machine.
//
// Sounds play on mixer channels, each identified by a voice id (0: none) that stays unique for
// the run, so a stale id never touches a channel that was reused by a newer sound.
// The device pauses while the application is in the background.
#include <cstdint>
#include <string>

namespace engine {

class AudioClip;

class AudioDevice {
public:
    // The driver to try first at the next Open: a SDL audio driver name ("pulseaudio", "alsa",
    // "dummy", ...), "" for SDL's own choice (the default; it honours $SDL_AUDIODRIVER), or
    // "none" to stay silent without trying. Headless runs name "dummy".
    static void SetPreferredDriver(std::string driver);

    // Opens the device if it is not open and was not tried since the last Shutdown. Returns
    // IsOpen(). Logs which driver it settled on.
    static bool Open();
    static bool IsOpen();
    // The SDL driver in use; empty while closed or silent.
    static const std::string& driverName();
    // Stops every sound and closes the device; the next Open tries again. Call once at the end
    // of the program, after the scenes were destroyed and before SDL_Quit.
    static void Shutdown();
    // Changes at every Shutdown; clips compare it to know their converted samples are stale.
    static std::uint64_t Generation();

    // Starts `clip` at `volume` (clamped to 0..1), once or looping. Returns the voice id (also
    // when silent or when every channel is busy, so a loop still reports playing); counts the
    // play. Opens the device when needed.
    static std::uint64_t Play(AudioClip& clip, float volume, bool loop, bool oneShot);
    static bool IsPlaying(std::uint64_t voice);
    static void Stop(std::uint64_t voice);
    static void SetVolume(std::uint64_t voice, float volume);

    // What was played since the last ResetCounters (tests, debug panels).
    static std::uint64_t OneShotCount();
    static std::uint64_t PlayCount();
    static float LastVolume();
    static std::string LastClipName();
    // Voices still playing, and of those the looping ones.
    static int PlayingCount();
    static int LoopingCount();
    static void ResetCounters();
};

}  // namespace engine
