/*
 * Loads WAV files into clips and converts them for the mixer. Both ways in, Load through FromFile
 * and OnLoaded for data assets, end in ReadWav, which checks the bytes, measures the sound and
 * stores it. Chunk then builds the mixer's copy from the stored bytes, and builds it again when
 * the device's generation has changed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <limits>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Content.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

namespace {
// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<std::string, std::shared_ptr<AudioClip>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

// The size test must come first: for a shorter string the unsigned subtraction would wrap.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Gives the clip its name: "sounds/ui/click.wav" becomes "click". Only the last dot counts, so
// "a.b.wav" becomes "a.b".
std::string StemOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const auto dot = stem.find_last_of('.'); dot != std::string::npos) stem.resize(dot);
    return stem;
}
}  // namespace

AudioClip::~AudioClip() { FreeChunk(); }

void AudioClip::Reflect(FieldVisitor& visitor) {
    DataAsset::Reflect(visitor);
    visitor.Field("file", file);
}

void AudioClip::OnLoaded() {
    std::string path = file;
    if (path.empty()) {
        path = AssetPath();
        // Five characters are the length of ".json": "sounds/shot.json" becomes "sounds/shot.wav".
        if (EndsWith(path, ".json")) path.resize(path.size() - 5);
        path += ".wav";
    }
    try {
        ReadWav(path);
    } catch (const ContentError& e) {
        // Puts the asset's path and field in front of the message, so the reader learns which JSON
        // file named the bad WAV.
        throw ContentError(Content::DisplayPath(AssetPath()) + ": field \"file\": " + e.what());
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& nameOrPath) {
    // The full path is the cache key, so "shot" and "sounds/shot.wav" share one clip. When reading
    // throws, nothing is cached and the next call tries again.
    const std::string path = EndsWith(nameOrPath, ".wav") ? nameOrPath : "sounds/" + nameOrPath + ".wav";
    auto& clips = cache();
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip = FromFile(path);
    clips.emplace(path, clip);
    return clip;
}

void AudioClip::ClearCache() { cache().clear(); }

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& wavPath) {
    auto clip = std::make_shared<AudioClip>();
    clip->file = wavPath;
    clip->SetName(StemOf(wavPath));
    clip->ReadWav(wavPath);
    return clip;
}

namespace {
// The caller must make sure that four bytes exist at `at`. Going through unsigned char stops bytes
// above 0x7f from sign-extending over the higher ones. Bytes 10 27 00 00 (hex) give 0x2710, which
// is 10000.
std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

std::string Printable(std::string id) {
    for (char& c : id)
        if (c < 0x20 || c > 0x7e) c = '?';
    return id;
}

// SDL reserves what a chunk claims before it reads: a header claiming gigabytes is refused here.
void CheckRiffChunks(const std::string& bytes, const std::string& path) {
    const std::string where = Content::DisplayPath(path) + ": ";
    // SDL_RWFromConstMem takes the size as an int, so a larger file could not be passed on.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw ContentError(where + "a sound file must be smaller than 2 GB");
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw ContentError(where + "not a WAV file this engine can read (no RIFF/WAVE header)");
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
    while (bytes.size() - at >= 8) {
        const std::uint32_t claimed = LittleEndian32(bytes, at + 4);
        const std::size_t holds = bytes.size() - at - 8;
        if (claimed > holds)
            throw ContentError(where + "not a WAV file this engine can read: chunk \"" + Printable(bytes.substr(at, 4)) +
                               "\" at byte " + std::to_string(at) + " claims " + std::to_string(claimed) +
                               " bytes; the file holds " + std::to_string(holds) + " after its header");
        // Chunks are padded to an even length; a missing pad byte at the very end is harmless.
        at += 8 + static_cast<std::size_t>(claimed) + (claimed & 1u);
        // A last chunk of odd length without its pad byte puts `at` one past the end. Without this
        // break the subtraction in the loop condition would wrap to a huge number and the next
        // header would be read out of bounds.
        if (at > bytes.size()) break;
    }
}
}  // namespace

// Works on locals until every check has passed, so a file that is refused leaves the clip's
// earlier sound untouched.
void AudioClip::ReadWav(const std::string& path) {
    std::string bytes = Content::ReadText(path);
    CheckRiffChunks(bytes, path);
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `rw` itself, on failure too.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        throw ContentError(Content::DisplayPath(path) + ": not a WAV file this engine can read (" + SDL_GetError() +
                           "); write 16-bit PCM, as scripts/make-sounds does");
    // Only the format and the length are needed here; the mixer decodes the kept bytes again in
    // Chunk.
    SDL_FreeWAV(buffer);
    // One frame holds a sample for each channel: 16-bit stereo takes 16 / 8 * 2 = 4 bytes, so
    // 176400 bytes are 44100 frames, one second at 44100 Hz.
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (wav.freq <= 0 || frameBytes <= 0)
        throw ContentError(Content::DisplayPath(path) + ": WAV file without a sample rate or channels");
    // The device plays at 44.1 kHz: converting a clip recorded far slower multiplies its size by
    // the ratio (a few kilobytes at 1 Hz become gigabytes).
    if (wav.freq < MinFrequency || wav.freq > MaxFrequency)
        throw ContentError(Content::DisplayPath(path) + ": sample rate " + std::to_string(wav.freq) + " Hz; write " +
                           std::to_string(MinFrequency) + " to " + std::to_string(MaxFrequency) + " Hz");

    FreeChunk();
    wavPath_ = path;
    bytes_ = std::move(bytes);
    channels_ = wav.channels;
    frequency_ = wav.freq;
    samples_ = static_cast<std::int64_t>(length) / frameBytes;
    length_ = static_cast<float>(static_cast<double>(samples_) / wav.freq);
    chunkFailed_ = false;
    // Converting now keeps the first play from stalling the frame; it also opens the device.
    Chunk();
}

Mix_Chunk* AudioClip::Chunk() {
    if (bytes_.empty() || !AudioDevice::Open()) return nullptr;
    // A chunk is in the format of the device it was converted for, so it is reused only within the
    // same generation.
    if (chunk_ && chunkGeneration_ == AudioDevice::Generation()) return chunk_;
    FreeChunk();
    // A failed conversion is remembered until the next ReadWav, so a clip played often warns once
    // and is not converted anew on each play.
    if (chunkFailed_) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    chunkGeneration_ = AudioDevice::Generation();
    if (!chunk_) {
        chunkFailed_ = true;
        Log::Warning("[Audio] " + Content::DisplayPath(wavPath_) + " cannot be converted for the sound device (" +
                     Mix_GetError() + "); it plays silent.");
    }
    return chunk_;
}

void AudioClip::FreeChunk() {
    // A chunk is plain memory: freeing it is safe whether or not its device is still open.
    if (chunk_) Mix_FreeChunk(chunk_);
    // Nulling the pointer lets the destructor, ReadWav and Chunk call this in any order without a
    // double free.
    chunk_ = nullptr;
}

}  // namespace engine
