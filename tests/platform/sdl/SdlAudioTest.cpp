#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/MusicController.h"
#include "app/SoundController.h"
#include "data/DataManager.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "platform/headless/GameHarness.h"
#include "platform/sdl/SdlAudio.h"

namespace {

struct FreshDataManager : DataManager {};

// The sound device as a file: SDL's disk driver writes what the mixer made, in
// real time. Both players run on it with the switches as stored.
class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        file = "/tmp/bg-disk-audio-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        harness = std::make_unique<plat::GameHarness>();
        DataManager::Instance() = FreshDataManager();
        SoundController::SoundSwitch = MusicController::MusicSwitch = true;
    }
    void TearDown() override {
        harness.reset();
        eng::Audio::SetBackend(nullptr);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // lets go of the hints too
        std::remove(file.c_str());
    }

    // Opens the device, starts both players, asks for a shot and the map music,
    // and lets `seconds` of sound be written; the samples, left and right.
    std::vector<std::int16_t> Record(float seconds) {
        auto device = plat::SdlAudioBackend::Open();
        if (!device) return {};
        eng::Audio::SetBackend(std::move(device));
        eng::Node* root = eng::Node::Create("InitGame");
        auto* sound = eng::Node::Create("SoundController", root)->AddComponent<SoundController>();
        auto* music = eng::Node::Create("MusicController", root)->AddComponent<MusicController>();
        for (std::size_t i = 0; i < music->MusicClips.size(); ++i) music->MusicClips[i] = eng::Resources::LoadClip(MusicController::kTrackPaths[i]);
        harness->RunFrames(2);
        shotAt = eng::Audio::Backend().DeviceSeconds();
        sound->playNow("b_shoot", true, 300);
        // Frames go on in time with the device, so the music starts once it has loaded.
        while (eng::Audio::Backend().DeviceSeconds() < shotAt + seconds) {
            harness->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        eng::Audio::SetBackend(nullptr);  // closes the device: the file is whole
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    static int Peak(const std::vector<std::int16_t>& s, double from, double to) {
        int peak = 0;
        for (std::size_t i = static_cast<std::size_t>(from * 44100 * 2); i < s.size() && i < static_cast<std::size_t>(to * 44100 * 2); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        return peak;
    }

    std::string file;
    double shotAt = 0;
    std::unique_ptr<plat::GameHarness> harness;
};

TEST_F(DiskAudio, TheShotAndTheMusicAreHeard) {
    const auto samples = Record(1.5f);
    ASSERT_GT(samples.size(), 44100u * 2) << "the disk driver wrote nothing";
    EXPECT_GT(Peak(samples, shotAt, shotAt + 0.1), 3000) << "the shot, as soon as it was asked for";
    // The shot is over after 0.3 s; the map track goes on.
    EXPECT_GT(Peak(samples, shotAt + 1.0, shotAt + 1.5), 200) << "the music (needs a General MIDI sound font, see scripts/setup.sh)";
    EXPECT_LT(Peak(samples, 0, 1e9), 32767) << "nothing clips";
}

TEST_F(DiskAudio, BothSwitchesOffWriteSilence) {
    DataManager::SaveUserDate("DB_SoundSwitch", 0);
    DataManager::SaveUserDate("DB_MusicSwitch", 0);
    const auto samples = Record(0.6f);
    ASSERT_GT(samples.size(), 44100u) << "the disk driver wrote nothing";
    EXPECT_EQ(Peak(samples, 0, 1e9), 0);
}

}  // namespace
