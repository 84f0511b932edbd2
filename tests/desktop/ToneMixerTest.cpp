/*
 * Drives the mixer without a sound device: voices are started and changed by source id, Mix is
 * called for a number of frames, and the samples it wrote are measured. Time passes for the voices
 * through Mix alone, so a test moves the clock by asking for frames. The last test writes a WAV
 * file by hand and checks how it is brought to one channel at the mixer's rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/SdlAudioOutput.h"
#include "app/desktop/ToneMixer.h"
#include "engine/audio/AudioClip.h"

using desktop::ToneMixer;

namespace {

constexpr int kRate = 8000;

// Sums the squares of the next frames, so opposite signs can't cancel. It also moves the mixer on
// by that many frames, which some cases use just to let time pass.
float Energy(ToneMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    mixer.Mix(out.data(), frames);
    float sum = 0;
    for (float s : out) sum += s * s;
    return sum;
}

TEST(ToneMixerTest, VoicesSoundAsTheEngineSays) {
    const engine::AudioClip tap("music/tap", 0.1), bgm("music/BG1", 120);
    struct Case {
        const char* name;
        std::function<void(ToneMixer&)> act;
        bool soundsNext;  // in the next 0.05 s
    };
    const std::vector<Case> cases = {
        {"nothing plays", [](ToneMixer&) {}, false},
        {"a play sounds", [&](ToneMixer& m) { m.Play(1, bgm, true); }, true},
        {"a stop silences",
         [&](ToneMixer& m) {
             m.Play(1, bgm, true);
             m.Stop(1);
         },
         false},
        {"a paused source holds",
         [&](ToneMixer& m) {
             m.Play(1, bgm, true);
             m.SetPaused(1, true);
         },
         false},
        {"pause-all holds everything",
         [&](ToneMixer& m) {
             m.Play(1, bgm, true);
             m.SetAllPaused(true);
         },
         false},
        {"volume 0 is silent",
         [&](ToneMixer& m) {
             m.Play(1, bgm, true);
             m.SetVolume(1, 0);
         },
         false},
        {"a changed clip leaves the one-shots",
         [&](ToneMixer& m) {
             m.Play(1, bgm, true);
             m.PlayOneShot(1, bgm, 0.5f);
             // The main clip and the one-shot share source 1; this ends the first and must leave
             // the second sounding.
             m.StopMain(1);
         },
         true},
        {"a short clip ends by itself",
         [&](ToneMixer& m) {
             m.PlayOneShot(2, tap, 1);
             // A fifth of a second is 1600 frames, twice the tap's 800, so the voice is over
             // before the measured stretch begins.
             Energy(m, kRate / 5);
         },
         false},
        {"a looping short clip goes on",
         [&](ToneMixer& m) {
             m.Play(2, tap, true);
             Energy(m, kRate / 5);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mixer for each case, so no voice or pause carries over.
        ToneMixer mixer(kRate);
        c.act(mixer);
        EXPECT_EQ(Energy(mixer, kRate / 20) > 1e-3f, c.soundsNext);
    }
}

TEST(ToneMixerTest, PausingResumesWhereItStoppedAndVolumeScales) {
    const engine::AudioClip bgm("music/BG1", 120);
    ToneMixer a(kRate), b(kRate);
    a.Play(1, bgm, true);
    b.Play(1, bgm, true);
    std::vector<float> first(400), second(400);
    a.Mix(first.data(), 200);
    a.SetPaused(1, true);
    a.Mix(second.data(), 200);  // silence, the voice holds
    a.SetPaused(1, false);
    // The other half of the buffer. If the voice had run on while paused, these samples would come
    // from frame 400 on and not match b, which plays 400 frames without a break.
    a.Mix(first.data() + 200, 200);
    b.SetVolume(1, 0.5f);
    b.Mix(second.data(), 400);
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_NEAR(second[i], first[i] * 0.5f, 1e-6f) << "sample " << i;
    }
}

TEST(ToneMixerTest, RecordedSamplesWinOverTheToneAndSetTheLength) {
    auto samples = std::make_shared<std::vector<float>>(std::vector<float>(80, 0.25f));
    ToneMixer mixer(kRate, [&](const engine::AudioClip& clip) {
        return clip.Name() == "music/coin" ? std::shared_ptr<const std::vector<float>>(samples) : nullptr;
    });
    mixer.PlayOneShot(3, engine::AudioClip("music/coin", 5), 1);  // the file is 10 ms, not the table's 5 s
    std::vector<float> out(100);
    // 80 samples at 8000 a second last 10 ms, so the clip ends inside this one call: sample 79
    // still sounds, 80 is silent, and the finished voice is already gone.
    mixer.Mix(out.data(), 100);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[79], 0.25f);
    EXPECT_FLOAT_EQ(out[80], 0);
    EXPECT_EQ(mixer.Voices(), 0u);
}

TEST(ToneMixerTest, TonesAreShortNotesOrSoftMusicAndStayInRange) {
    float effectPeak = 0, musicPeak = 0;
    // 4000 steps of 1/8000 s cover the effect's whole 0.5 s, but just the opening of the 96 s
    // music.
    for (int i = 0; i < 4000; ++i) {
        const double t = i / 8000.0;
        effectPeak = std::max(effectPeak, std::abs(ToneMixer::Tone("music/tap", 0.5, t)));
        musicPeak = std::max(musicPeak, std::abs(ToneMixer::Tone("music/lobby_bgm", 96, t)));
    }
    EXPECT_GT(effectPeak, 0.2f);
    EXPECT_LE(effectPeak, 1);
    EXPECT_GT(musicPeak, 0.05f);
    EXPECT_LT(musicPeak, effectPeak) << "music sits under the effects";
    EXPECT_EQ(ToneMixer::Tone("music/tap", 0.5, 0.5), 0) << "nothing after the clip's end";
    EXPECT_LT(std::abs(ToneMixer::Tone("music/tap", 0.5, 0.49)), 0.01f) << "a note fades out, no click";
}

TEST(ToneMixerTest, WavFilesAreReadAsMonoAtTheMixerRate) {
    // 0.1 s of 16-bit stereo at 16 kHz: left +0.5, right -0.5 (mono: 0), then left and right +0.5.
    const std::string path = (std::filesystem::temp_directory_path() / "desktop-test-tone.wav").string();
    {
        std::ofstream f(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t frames = 1600, bytes = frames * 4;
        f.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8, plus the
        // samples.
        u32(36 + bytes);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(2);
        u32(16000);
        u32(16000 * 4);
        u16(4);
        u16(16);
        f.write("data", 4);
        u32(bytes);
        for (uint32_t i = 0; i < frames; ++i) {
            u16(static_cast<uint16_t>(16384));
            // The cast keeps the bits of the negative value. 16384 of 32768 is half of full scale.
            u16(static_cast<uint16_t>(i < frames / 2 ? -16384 : 16384));
        }
    }
    // The block above has closed the stream by now, so the samples are on disk before they are
    // read.
    const auto samples = desktop::SdlAudioOutput::LoadWav(path, kRate);
    // Removed ahead of the assertions, so a failure doesn't leave the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(samples, nullptr);
    ASSERT_NEAR(static_cast<double>(samples->size()), 800, 8) << "0.1 s at 8 kHz";
    // At half the rate sample 200 comes from frame 400 and sample 600 from frame 1200, both well
    // away from the change at frame 800, where resampling may blend the two halves.
    EXPECT_NEAR((*samples)[200], 0, 0.02f);
    EXPECT_NEAR((*samples)[600], 0.5f, 0.02f);
    EXPECT_EQ(desktop::SdlAudioOutput::LoadWav("/no/such/file.wav", kRate), nullptr);
}

}  // namespace
