#pragma once
// AudioSource: plays clips for its object. Main thread only.
//
// Its own sound (`clip`, started by Play, or on enable when `playOnAwake`) is one voice at a
// time: Play restarts it, Stop ends it, and it ends when the source is disabled or destroyed
// (so a looping sound never outlives its object). PlayOneShot sounds overlap freely, do not
// touch the own sound, and play to their end even if the source goes away. Volumes are
// `volume` x the call's scale, clamped to 0..1. Nothing here throws for lack of a sound device:
// without one, plays are counted (see AudioDevice) and heard by no one.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    static constexpr const char* ClassName = "Engine.AudioSource";

    AssetRef<AudioClip> clip;
    // 0..1 (values outside are clamped when played); changes apply to the playing own sound.
    float volume = 1.0f;
    // Starts `clip` each time the source becomes active and enabled.
    bool playOnAwake = true;
    bool loop = false;

    AudioSource() = default;
    ~AudioSource() override;

    void Reflect(FieldVisitor& visitor) override;

    // Starts `clip` from the beginning (looping when `loop`); stops the one playing before. A
    // warning and nothing else when there is no clip or the source is not active and enabled.
    void Play();
    void Stop();
    // Plays `oneShot` once at `volume` x `volumeScale`; counted in AudioDevice::OneShotCount.
    // A warning and nothing else for a null clip or a source that is not active and enabled.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // The own sound is playing (one-shots do not count).
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* what) const;

    std::uint64_t voice_ = 0;
    float playingVolume_ = 0.0f;
};

}  // namespace engine
