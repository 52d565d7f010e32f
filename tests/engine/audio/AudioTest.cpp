// Audio: the device opens on first use with a driver fallback (or runs silent), one-shots and
// own sounds are counted and clamped, clips load from data/sounds by name and from content by
// path, bad files name themselves, and a source's sound ends with the source.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Instantiate.h"
#include "engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using engine::ContentError;
using engine::GameObject;
using engine::Object;
using engine::Ref;

// Fixture that moves each test from the fixtures folder to the shipped data and starts it with a
// closed device, empty caches and zeroed counters. The device is reached through static calls and
// outlives a test, so both ends of the fixture put it back.
class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        // Has to come first: the base SetUp points the content root at the fixtures and would
        // overwrite the root set below.
        EngineTest::SetUp();
        engine::Content::SetRoot(VOLTRIK_DATA_DIR);
        engine::ContentLoader::ClearCaches();
        AudioDevice::Shutdown();
        // Tests need no sound card: the dummy driver mixes for real and plays to nowhere.
        AudioDevice::SetPreferredDriver("dummy");
        AudioDevice::ResetCounters();
    }

    void TearDown() override {
        AudioClip::ClearCache();
        engine::ContentLoader::ClearCaches();
        // Runs before the shutdown and the cleanup below, so the engine is reset while the device
        // still exists, and the content root has left the temp folder by the time that folder is
        // deleted.
        EngineTest::TearDown();
        AudioDevice::Shutdown();
        AudioDevice::SetPreferredDriver("");
        AudioDevice::ResetCounters();
        // With an error code, remove_all reports a failed delete instead of throwing out of
        // TearDown.
        std::error_code ec;
        if (!temp_.empty()) std::filesystem::remove_all(temp_, ec);
    }

    // The source comes back awake and enabled but without a clip, so nothing plays until the test
    // assigns one and calls Play.
    static AudioSource* Speaker(const std::string& name = "Speaker") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }

    // Makes a data folder of its own for the test and reads content from it.
    void UseTempData() {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, which is why TearDown removes it.
        temp_ = std::filesystem::temp_directory_path() / ("voltrik-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(temp_ / "sounds");
        std::filesystem::create_directories(temp_ / "prefabs");
        engine::Content::SetRoot(temp_.string());
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load reads it. Binary mode keeps the WAV bytes unchanged.
    void Write(const std::string& path, const std::string& text) { std::ofstream(temp_ / path, std::ios::binary) << text; }
    // Call UseTempData first: with an empty temp_ the target would be relative to the working
    // directory. A missing source file throws and fails the test.
    void CopySound(const std::string& shipped, const std::string& path) {
        std::filesystem::copy_file(std::filesystem::path(VOLTRIK_DATA_DIR) / "sounds" / shipped, temp_ / path);
    }

    // Empty until UseTempData runs; TearDown takes that to mean there is nothing to delete.
    std::filesystem::path temp_;
};

TEST_F(AudioTest, TheDeviceOpensOnFirstUseAndCountsOneShots) {
    EXPECT_FALSE(AudioDevice::IsOpen()) << "nothing opens the device before a clip is needed";
    const std::shared_ptr<AudioClip> shot = AudioClip::Load("shot");
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_EQ(AudioDevice::driverName(), "dummy");

    AudioSource* gun = Speaker("Gun");
    for (int i = 0; i < 3; ++i) gun->PlayOneShot(shot.get(), 0.05f);
    EXPECT_EQ(AudioDevice::OneShotCount(), 3u);
    EXPECT_EQ(AudioDevice::PlayCount(), 0u);
    EXPECT_EQ(AudioDevice::LastClipName(), "shot");
    EXPECT_FLOAT_EQ(AudioDevice::LastVolume(), 0.05f);
    // No exact count is asked for, since the mixer keeps running and how many of the three shots
    // still sound depends on timing.
    EXPECT_GE(AudioDevice::PlayingCount(), 1) << "the shots overlap on mixer channels";
    EXPECT_FALSE(gun->isPlaying()) << "one-shots are not the source's own sound";
    EXPECT_EQ(AudioDevice::LoopingCount(), 0);
}

TEST_F(AudioTest, AnUnknownDriverFallsBackToTheDummyDriver) {
    // Must exist before Open, because it only records messages sent while it is subscribed.
    LogCapture log;
    AudioDevice::SetPreferredDriver("no-such-driver");
    EXPECT_TRUE(AudioDevice::Open());
    EXPECT_EQ(AudioDevice::driverName(), "dummy");
    const std::vector<std::string> info = log.OfType(engine::LogType::Log);
    ASSERT_EQ(info.size(), 1u);
    // Only the start is compared; the reason that follows the colon is left open.
    EXPECT_NE(info[0].find("[Audio] No sound device (no-such-driver: "), std::string::npos) << info[0];
    EXPECT_TRUE(log.OfType(engine::LogType::Warning).empty());
}

TEST_F(AudioTest, WithoutSoundPlaysAreCountedAndNothingThrows) {
    AudioDevice::SetPreferredDriver("none");
    const std::shared_ptr<AudioClip> hum = AudioClip::Load("rocket");
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_GT(hum->length(), 0.0f) << "clips load without a device";

    AudioSource* source = Speaker();
    source->PlayOneShot(hum.get(), 0.5f);
    EXPECT_EQ(AudioDevice::OneShotCount(), 1u);
    source->clip = hum;
    source->loop = true;
    source->Play();
    // PlayCount below is still 1 after Stop: it counts starts, while LoopingCount follows what is
    // playing now.
    EXPECT_TRUE(source->isPlaying()) << "a loop reports playing even when no one hears it";
    EXPECT_EQ(AudioDevice::LoopingCount(), 1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::PlayCount(), 1u);
}

TEST_F(AudioTest, VolumeIsTheSourceVolumeTimesTheScaleClampedToZeroOne) {
    struct Case {
        float sourceVolume;
        float scale;
        float expected;
    };
    // The product is clamped, not the factors: 0.8 x 3 = 2.4 gives 1, and -0.5 x 1 gives 0. NaN
    // needs care in the device code, as std::clamp alone would return it unchanged; silence is
    // expected.
    const std::vector<Case> cases{
        {1.0f, 0.05f, 0.05f}, {0.5f, 0.1f, 0.05f}, {1.0f, 1.0f, 1.0f},  {0.8f, 3.0f, 1.0f},
        {2.0f, 1.0f, 1.0f},   {1.0f, -1.0f, 0.0f}, {-0.5f, 1.0f, 0.0f}, {1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    const std::shared_ptr<AudioClip> click = AudioClip::Load("ui_click");
    AudioSource* source = Speaker();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sourceVolume) + " x " + std::to_string(c.scale));
        source->volume = c.sourceVolume;
        source->PlayOneShot(click.get(), c.scale);
        // Read before Play below, which replaces the last volume. In the 0.8 x 3 row this sees 1.0
        // and the later check sees 0.8.
        EXPECT_FLOAT_EQ(AudioDevice::LastVolume(), c.expected);
        // The own sound takes the source volume, clamped the same way.
        source->clip = click;
        source->Play();
        EXPECT_FLOAT_EQ(AudioDevice::LastVolume(), std::clamp(c.sourceVolume, 0.0f, 1.0f));
    }
    EXPECT_EQ(AudioDevice::OneShotCount(), cases.size());
}

TEST_F(AudioTest, MissingOrBrokenClipsNameTheFile) {
    // Returns the error text, or a fixed phrase when nothing was thrown, so a load that wrongly
    // succeeds fails the comparison with a readable message. Other exception types pass through
    // and fail the test.
    auto messageOf = [](auto&& load) -> std::string {
        try {
            load();
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no ContentError";
    };
    // Messages name files under "data/" whatever the real root is; the temp folder cases below
    // expect the same prefix.
    EXPECT_EQ(messageOf([] { AudioClip::Load("no_such_sound"); }), "data/sounds/no_such_sound.wav: file not found");

    UseTempData();
    Write("sounds/broken.wav", "RIFF\x10\0\0\0WAVEjunk-that-is-not-audio");
    Write("sounds/lost.json", R"({ "type": "Engine.AudioClip", "file": "sounds/elsewhere.wav" })");
    // Without a "file" field the clip falls back to the WAV beside the asset with the same base
    // name, here orphan.json to orphan.wav.
    Write("sounds/orphan.json", R"({ "type": "Engine.AudioClip" })");
    const std::string broken = messageOf([] { AudioClip::Load("broken"); });
    EXPECT_EQ(broken.rfind("data/sounds/broken.wav: not a WAV file", 0), 0u) << broken;
    EXPECT_EQ(messageOf([] { engine::ContentLoader::LoadAsset("sounds/lost.json"); }),
              "data/sounds/lost.json: field \"file\": data/sounds/elsewhere.wav: file not found");
    EXPECT_EQ(messageOf([] { engine::ContentLoader::LoadAsset("sounds/orphan.json"); }),
              "data/sounds/orphan.json: field \"file\": data/sounds/orphan.wav: file not found");
    // A folder with a .wav name does exist, so a plain existence check would let it through; it
    // has its own message.
    std::filesystem::create_directories(temp_ / "sounds/folder.wav");
    EXPECT_EQ(messageOf([] { AudioClip::Load("folder"); }), "data/sounds/folder.wav: is a folder, not a file");
}

TEST_F(AudioTest, AChunkClaimingMoreBytesThanTheFileHoldsIsRefusedBeforeAnythingIsReserved) {
    // A 16-bit mono PCM file with four bytes of samples, its data chunk claiming `claimed` bytes.
    auto wav = [](std::uint32_t claimed) {
        // WAV numbers are little-endian: 22050 is 0x5622 and becomes the bytes 22 56 00 00.
        auto u32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                               static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
        };
        // PCM, one channel, 22050 samples a second, 44100 bytes a second (22050 x 2), 2 bytes per
        // frame, 16 bits. The explicit length 4 keeps the zero bytes, where a plain literal would
        // end at the first.
        const std::string fmt = std::string("\x01\x00\x01\x00", 4) + u32(22050) + u32(44100) + std::string("\x02\x00\x10\x00", 4);
        const std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(claimed) + std::string(4, '\0');
        // The outer size is always the true one (40 bytes), so the data chunk's claim is the only
        // false number in the file.
        return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
    };
    UseTempData();
    Write("sounds/honest.wav", wav(4));
    Write("sounds/liar.wav", wav(0x7ffffff0u));
    // Four bytes at two per mono sample make 2 samples. This also shows that the builder writes a
    // valid file, so the other one is refused for its claim alone.
    EXPECT_EQ(AudioClip::Load("honest")->samples(), 2);
    try {
        AudioClip::Load("liar");
        // Reached only if the load returns; without it a missing exception would let the test
        // pass.
        ADD_FAILURE() << "a file claiming 2 GB of samples loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("data/sounds/liar.wav: not a WAV file"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("chunk \"data\""));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("claims 2147483632 bytes; the file holds 4"));
    }
}

TEST_F(AudioTest, EveryShippedSoundLoadsAndIsSmall) {
    int wavs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VOLTRIK_DATA_DIR) / "sounds")) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        if (entry.path().extension() == ".wav") {
            ++wavs;
            const std::shared_ptr<AudioClip> clip = AudioClip::Load("sounds/" + file);
            EXPECT_GT(clip->length(), 0.0f);
            EXPECT_LT(clip->length(), 2.0f);
            EXPECT_EQ(clip->channels(), 1);
            EXPECT_EQ(clip->frequency(), 22050);
            // Length is samples over rate: 11025 samples would be 0.5 seconds.
            EXPECT_NEAR(clip->length(), static_cast<float>(clip->samples()) / 22050.0f, 1e-4f);
            EXPECT_LE(entry.file_size(), 50u * 1024u);
            EXPECT_NE(clip->Chunk(), nullptr) << "the mixer reads it too";
        } else if (entry.path().extension() == ".json") {
            // Every clip asset refers to a sound that is there.
            const auto asset = engine::ContentLoader::LoadAsset<AudioClip>("sounds/" + file);
            // Loads the asset's WAV directly as well, so an asset pointing at a different sound of
            // another length is noticed.
            EXPECT_EQ(asset->length(), AudioClip::Load(asset->wavPath())->length());
        }
    }
    // Keeps the test from passing on a folder with no sounds, where the loop would check nothing.
    EXPECT_GE(wavs, 6);
}

TEST_F(AudioTest, AContentSourcePlaysOnAwakeAndStopsWithItsObject) {
    UseTempData();
    CopySound("rocket.wav", "sounds/hum.wav");
    Write("sounds/hum.json", R"({ "type": "Engine.AudioClip" })");
    Write("prefabs/Speaker.json", R"({ "name": "Speaker", "components": [
        { "type": "Engine.AudioSource", "clip": "sounds/hum.json", "volume": 0.25, "loop": true } ] })");
    const engine::Prefab<AudioSource> prefab(engine::ContentLoader::LoadPrefab("Speaker"));
    // The clip reference is already resolved on the template, before any copy is made.
    ASSERT_TRUE(prefab.Get()->clip);
    EXPECT_EQ(AudioDevice::PlayCount(), 0u) << "the template itself is silent";

    // Instantiate wakes the copy, and playOnAwake, which the JSON leaves at its default, starts
    // the sound without a call to Play.
    AudioSource* source = engine::Instantiate(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip->GetName(), "hum");
    EXPECT_FLOAT_EQ(AudioDevice::LastVolume(), 0.25f);
    EXPECT_EQ(AudioDevice::LoopingCount(), 1);

    const Ref<AudioSource> ref(source);
    Object::Destroy(source->gameObject());
    // Destroy only marks the object; the frame's destroy flush removes it and stops the loop.
    // After this the raw pointer is dead, so the Ref is checked instead.
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(AudioDevice::LoopingCount(), 0) << "a destroyed source stops its loop";
    EXPECT_EQ(AudioDevice::PlayingCount(), 0);
}

TEST_F(AudioTest, DisablingStopsTheOwnSoundAndEnablingStartsItAgain) {
    AudioSource* source = Speaker();
    source->clip = AudioClip::Load("explosion");
    source->loop = true;
    source->Play();
    ASSERT_TRUE(source->isPlaying());

    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::LoopingCount(), 0);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake starts it on enable";

    source->playOnAwake = false;
    // Deactivating the object disables its source and ends the loop. With playOnAwake off,
    // activating it again leaves the source silent.
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    // Misuse is a warning, never an exception.
    LogCapture log;
    // The three warnings are this null clip, then a one-shot and a Play on a disabled source.
    // Refused one-shots are not counted, so the total stays 0.
    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(source->clip.Get());
    source->Play();
    EXPECT_EQ(log.OfType(engine::LogType::Warning).size(), 3u);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioDevice::OneShotCount(), 0u);
}

TEST_F(AudioTest, ClipsPlayAgainAfterTheDeviceReopens) {
    const std::shared_ptr<AudioClip> exit = AudioClip::Load("exit");
    AudioSource* source = Speaker();
    source->clip = exit;
    source->loop = true;
    source->Play();
    ASSERT_TRUE(source->isPlaying());

    AudioDevice::Shutdown();
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_FALSE(source->isPlaying()) << "shutting down stops every sound";

    // The source does not resume by itself after a shutdown, but it keeps its clip and settings,
    // and Play opens the device again.
    source->Play();
    EXPECT_TRUE(AudioDevice::IsOpen());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioDevice::LoopingCount(), 1) << "the clip was converted again for the new device";
}

}  // namespace
}  // namespace engine_test
