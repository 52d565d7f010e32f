#pragma once
// AudioClip: a sound, read from a WAV file under data/ (16-bit or 8-bit PCM, float, or ADPCM;
// 8 to 192 kHz, mono or stereo). The clip keeps the file's bytes and converts them to the device's
// format on first play (again after the device was shut down and reopened).
//
// Two ways to get one:
//   - in code, by name or path: AudioClip::Load("shot") reads data/sounds/shot.wav; a path
//     that ends in ".wav" ("sounds/ui/click.wav") is taken as it is. Loaded once, cached.
//   - from content, as a data asset: a field of type AssetRef<AudioClip> names a small JSON file
//     {"type": "Engine.AudioClip", "file": "sounds/shot.wav"} ("file" may be left out: the
//     JSON file's own path with ".wav" in place of ".json"). The asset cache shares it.
// A missing or unreadable WAV is a ContentError that names the file.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/DataAsset.h"

struct Mix_Chunk;

namespace engine {

class AudioClip : public DataAsset {
public:
    static constexpr const char* ClassName = "Engine.AudioClip";
    // Sample rates a WAV may have, in Hz.
    static constexpr int MinFrequency = 8000;
    static constexpr int MaxFrequency = 192000;

    // The WAV file, a path under data/; see above.
    std::string file;

    AudioClip() = default;
    ~AudioClip() override;

    void Reflect(FieldVisitor& visitor) override;
    // Reads the WAV named by `file` (or implied by the asset's path).
    void OnLoaded() override;

    // A clip by name or path (see above), read on first use and cached until ClearCache().
    static std::shared_ptr<AudioClip> Load(const std::string& nameOrPath);
    // Forgets the clips Load cached (tests; content reloads). Clips still held stay valid.
    static void ClearCache();
    // Reads data/<wavPath> into a new clip, outside any cache.
    static std::shared_ptr<AudioClip> FromFile(const std::string& wavPath);

    // The file's sample data: length in seconds, sample frames, channels, frames per second.
    float length() const { return length_; }
    std::int64_t samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // The WAV's path under data/; empty before loading.
    const std::string& wavPath() const { return wavPath_; }

    // For AudioDevice: the samples in the open device's format, converted on first call; null
    // while the device is closed or when the mixer cannot read the file.
    Mix_Chunk* Chunk();

private:
    void ReadWav(const std::string& path);
    void FreeChunk();

    std::string wavPath_;
    std::string bytes_;
    float length_ = 0.0f;
    std::int64_t samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    std::uint64_t chunkGeneration_ = 0;
    bool chunkFailed_ = false;
};

}  // namespace engine
