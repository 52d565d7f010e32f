/*
 * Keeps one voice id for the source's own sound and turns component events into AudioDevice calls.
 * Play, called directly or from OnEnable, ends the old voice before it stores the new id, and
 * Update passes on later volume changes. Disabling or destroying the source ends that voice, while
 * one-shots keep no id and run on.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Reflect(FieldVisitor& visitor) {
    Behaviour::Reflect(visitor);
    visitor.Field("clip", clip);
    visitor.Field("volume", volume, FieldRule::Range(0.0, 1.0));
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("loop", loop);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    const std::string name = gameObject() ? gameObject()->GetName() : std::string("(no object)");
    Log::Warning(std::string("[AudioSource] ") + what + " on \"" + name +
                 "\" ignored: the source is disabled or its object inactive; enable it first.");
    return false;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("[AudioSource] Play on \"" + (gameObject() ? gameObject()->GetName() : std::string()) +
                     "\" ignored: no clip; set `clip` first.");
        return;
    }
    if (!CanPlay("Play")) return;
    // Must come before the id is overwritten, or an old loop could no longer be stopped from here.
    Stop();
    playingVolume_ = volume;
    voice_ = AudioDevice::Play(*clip, volume, loop, false);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    AudioDevice::Stop(voice_);
    // Zeroing the id makes repeated Stops harmless, as when OnDisable, OnDestroy and the
    // destructor follow one another.
    voice_ = 0;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("[AudioSource] PlayOneShot on \"" + (gameObject() ? gameObject()->GetName() : std::string()) +
                     "\" ignored: the clip is null.");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // The returned id is dropped, so later changes to `volume` do not reach this sound.
    AudioDevice::Play(*oneShot, volume * volumeScale, false, true);
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioDevice::IsPlaying(voice_); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
    // Compares with the last volume sent, so the device is called only on a change.
    if (voice_ != 0 && volume != playingVolume_) {
        playingVolume_ = volume;
        AudioDevice::SetVolume(voice_, volume);
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
