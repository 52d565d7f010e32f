/*
 * Opens SDL_mixer on demand and tracks started sounds as numbered voices, with the whole state in
 * one shared State object. Play opens the device if needed, takes a new id and tries to put the
 * sound on a mixer channel; a voice that gets none is timed by the clock instead. `voices` maps an
 * id to its channel and `channelVoice` maps a channel back to an id, and the two must agree before
 * a voice may touch its channel. Ended voices are found by polling, when someone asks or counts.
 * Shutdown empties both tables and lets the next Open start over.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
constexpr int Frequency = 44100;
constexpr int FirstChannels = 16;
constexpr int MaxChannels = 64;
constexpr const char* DummyDriver = "dummy";

struct Voice {
    int channel = -1;   // -1: nothing audible (silent run, or no channel was free)
    bool loop = false;
    double endTime = 0;  // when a voice without a channel stops counting as playing
};

struct State {
    std::string preferred;
    // Set by the first Open whatever its outcome, so after a failure later plays do not go through
    // the drivers again.
    bool tried = false;
    bool open = false;
    // Set even when the attempt with that driver fails, so Shutdown takes the hint back either
    // way.
    bool hintSet = false;
    std::string driver;
    std::uint64_t generation = 1;
    std::vector<std::uint64_t> channelVoice;  // the voice each channel last started
    std::unordered_map<std::uint64_t, Voice> voices;
    // Starts at 1 because 0 means "no voice", here and in `channelVoice`. Shutdown does not rewind
    // it, so an id from before a Shutdown matches nothing afterwards.
    std::uint64_t nextVoice = 1;
    EventToken pauseToken = 0;

    std::uint64_t oneShots = 0;
    std::uint64_t plays = 0;
    float lastVolume = 0.0f;
    std::string lastClip;
};

// Never destroyed: sources that outlive main (objects freed by static destructors) still stop
// their voices safely.
State& state() {
    static State* s = new State;
    return *s;
}

// Seconds on the steady clock, so a change of the system time cannot shorten or stretch a voice
// that is timed without a channel.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// NaN is caught first because std::clamp would hand it back unchanged, and it has no meaningful
// rounding to an integer.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
// Rounds to the nearest step of the mixer's 0..128 scale: 0.5 gives 64, 0.3 (38.4) gives 38.
int MixerVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }

// Opens SDL audio and the mixer on `driver` (null: SDL's own choice). On failure everything it
// started is undone and `error` says why.
bool TryOpen(const char* driver, std::string& error) {
    State& s = state();
    if (driver) {
        // Override priority lets the named driver win over the SDL_AUDIODRIVER environment
        // variable.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        s.hintSet = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Audio that someone else started keeps its driver through InitSubSystem; switch it.
    const char* current = SDL_GetCurrentAudioDriver();
    if (driver && (!current || std::strcmp(current, driver) != 0) && SDL_AudioInit(driver) != 0) {
        error = SDL_GetError();
        // SDL counts subsystem starts, so each failure after InitSubSystem gives back exactly the
        // one taken above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Returns the lowest idle channel. When all are busy the pool doubles, 16 to 32 to 64, and the
// first new channel has the old count as its index; at 64 the answer is -1. A paused channel still
// counts as playing for the mixer, so it is not handed out.
int FreeChannel() {
    State& s = state();
    const int count = static_cast<int>(s.channelVoice.size());
    for (int ch = 0; ch < count; ++ch)
        if (!Mix_Playing(ch)) return ch;
    if (count >= MaxChannels) return -1;
    const int grown = std::min(MaxChannels, count * 2);
    Mix_AllocateChannels(grown);
    s.channelVoice.resize(static_cast<std::size_t>(grown), 0);
    return count;
}

// A voice keeps its channel number after its sound ended, so the number alone proves nothing. If
// voice 5 ended on channel 2 and voice 9 started there, channelVoice[2] is 9 and voice 5 no longer
// owns it.
bool OwnsChannel(std::uint64_t id, const Voice& v) {
    const State& s = state();
    return v.channel >= 0 && static_cast<std::size_t>(v.channel) < s.channelVoice.size() &&
           s.channelVoice[static_cast<std::size_t>(v.channel)] == id;
}

bool StillPlaying(std::uint64_t id, const Voice& v) {
    if (v.channel >= 0) return OwnsChannel(id, v) && Mix_Playing(v.channel) != 0;
    // Without a channel there is nothing to ask the mixer: a loop lasts until it is stopped, other
    // sounds until the clip's length has passed.
    return v.loop || Now() < v.endTime;
}

// Forgets finished voices; `loopsOnly` counts only looping ones.
int CountPlaying(bool loopsOnly) {
    State& s = state();
    int count = 0;
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        if (!StillPlaying(it->first, it->second)) {
            // erase returns the next entry; advancing the erased iterator would be undefined.
            it = s.voices.erase(it);
            continue;
        }
        if (!loopsOnly || it->second.loop) ++count;
        ++it;
    }
    return count;
}
}  // namespace

void AudioDevice::SetPreferredDriver(std::string driver) { state().preferred = std::move(driver); }

bool AudioDevice::Open() {
    State& s = state();
    if (s.open) return true;
    if (s.tried) return false;
    s.tried = true;
    if (s.preferred == "none") {
        Log::Info("[Audio] Sound is off.");
        return false;
    }
    std::vector<const char*> drivers;
    // These pointers borrow the buffer of `preferred`, which must not change until the loop below
    // is done. Null asks for SDL's default.
    drivers.push_back(s.preferred.empty() ? nullptr : s.preferred.c_str());
    // Left out when it is already the first choice, so the same failure is not tried and reported
    // twice.
    if (s.preferred != DummyDriver) drivers.push_back(DummyDriver);

    std::string errors;
    for (const char* driver : drivers) {
        std::string error;
        if (!TryOpen(driver, error)) {
            errors += (errors.empty() ? "" : "; ") + std::string(driver ? driver : "default driver") + ": " + error;
            continue;
        }
        s.open = true;
        s.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
        Mix_AllocateChannels(FirstChannels);
        s.channelVoice.assign(FirstChannels, 0);
        // Subscribed only once the device is open; the token lets Shutdown remove the handler
        // again.
        s.pauseToken = Application::pauseChanged.Subscribe([](bool paused) {
            if (paused) Mix_Pause(-1);
            else Mix_Resume(-1);
        });
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Errors at this point mean that the first choice failed and the dummy driver opened in
        // its place.
        if (!errors.empty()) {
            Log::Info("[Audio] No sound device (" + errors + "); sound goes to the silent \"" + s.driver + "\" driver.");
        } else {
            Log::Info("[Audio] Sound through \"" + s.driver + "\" at " + std::to_string(frequency) + " Hz.");
        }
        return true;
    }
    Log::Warning("[Audio] Sound could not start (" + errors + "); the game runs silent.");
    return false;
}

bool AudioDevice::IsOpen() { return state().open; }

const std::string& AudioDevice::driverName() { return state().driver; }

void AudioDevice::Shutdown() {
    State& s = state();
    if (s.open) {
        // Undoes Open from the top down: the sounds stop, then the mixer closes, then the SDL
        // audio beneath it. The resets further down also run when nothing was open, so a failed or
        // refused Open can be retried.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Application::pauseChanged.Unsubscribe(s.pauseToken);
        s.pauseToken = 0;
    }
    if (s.hintSet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    s.hintSet = false;
    s.open = false;
    s.tried = false;
    s.driver.clear();
    s.channelVoice.clear();
    s.voices.clear();
    ++s.generation;
}

std::uint64_t AudioDevice::Generation() { return state().generation; }

std::uint64_t AudioDevice::Play(AudioClip& clip, float volume, bool loop, bool oneShot) {
    State& s = state();
    volume = Clamp01(volume);
    // Counted before the device is tried, so the numbers are the same on a silent machine.
    ++(oneShot ? s.oneShots : s.plays);
    s.lastVolume = volume;
    s.lastClip = clip.GetName();

    const std::uint64_t id = s.nextVoice++;
    Voice voice;
    voice.loop = loop;
    // Used only if the voice gets no channel: a 2 s clip started at 10.0 then counts as playing
    // until 12.0.
    voice.endTime = Now() + clip.length();
    if (Open()) {
        if (Mix_Chunk* chunk = clip.Chunk()) {
            const int ch = FreeChannel();
            if (ch >= 0) {
                // The volume goes on before the channel starts, so no sample plays at the old one.
                Mix_Volume(ch, MixerVolume(volume));
                // The last argument is the number of repeats: -1 loops without end, 0 plays once.
                if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) >= 0) {
                    // Both sides of the link are written only after a successful start; otherwise
                    // the voice stays at channel -1 and is timed by `endTime`.
                    s.channelVoice[static_cast<std::size_t>(ch)] = id;
                    voice.channel = ch;
                }
            }
        }
    }
    // One-shot ids may never be asked about again, so ended voices are swept out here once 256
    // entries have gathered. This is no limit: voices still playing stay.
    if (s.voices.size() >= 256) CountPlaying(false);
    s.voices.emplace(id, voice);
    return id;
}

bool AudioDevice::IsPlaying(std::uint64_t id) {
    State& s = state();
    auto it = s.voices.find(id);
    if (it == s.voices.end()) return false;
    if (StillPlaying(id, it->second)) return true;
    s.voices.erase(it);
    return false;
}

void AudioDevice::Stop(std::uint64_t id) {
    State& s = state();
    auto it = s.voices.find(id);
    if (it == s.voices.end()) return;
    // Without this test, stopping a voice that already ended could cut off the newer sound on its
    // channel.
    if (OwnsChannel(id, it->second)) {
        Mix_HaltChannel(it->second.channel);
        s.channelVoice[static_cast<std::size_t>(it->second.channel)] = 0;
    }
    s.voices.erase(it);
}

// An ended or channel-less voice is left alone. LastVolume keeps the value given to Play.
void AudioDevice::SetVolume(std::uint64_t id, float volume) {
    State& s = state();
    auto it = s.voices.find(id);
    if (it != s.voices.end() && OwnsChannel(id, it->second)) Mix_Volume(it->second.channel, MixerVolume(volume));
}

std::uint64_t AudioDevice::OneShotCount() { return state().oneShots; }
std::uint64_t AudioDevice::PlayCount() { return state().plays; }
float AudioDevice::LastVolume() { return state().lastVolume; }
std::string AudioDevice::LastClipName() { return state().lastClip; }
// Counting also erases ended voices, so these two getters change the table.
int AudioDevice::PlayingCount() { return CountPlaying(false); }
int AudioDevice::LoopingCount() { return CountPlaying(true); }

// Clears the statistics only; running voices and the id sequence go on.
void AudioDevice::ResetCounters() {
    State& s = state();
    s.oneShots = 0;
    s.plays = 0;
    s.lastVolume = 0.0f;
    s.lastClip.clear();
}

}  // namespace engine
