/*
 * Checks sound effects, music tracks and their stored settings on a headless engine whose clock
 * moves only as the harness runs frames. A typical test installs silent clips, boots the harness,
 * runs a frame so the managers start, plays a sound, and runs another frame so the posted load can
 * arrive. It then reads the engine's own sources, the preferences and the log instead of listening
 * to anything. The resource backend is shared by the whole process, so clips are installed before
 * the harness is built and the default backend is put back after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "game/core/AudioManager.h"
#include "game/core/CoreManagers.h"
#include "game/core/PoolManager.h"
#include "game/core/ResourceBackend.h"
#include "support/GameHarness.h"

using namespace game;

namespace {

// These names lack the "Audio/" prefix. The manager files effects under the prefixed name, which
// is why the helpers below add it.
constexpr const char* kClick = "Effect/音效_默认按钮点击";
constexpr const char* kBack = "Effect/音效_点击返回UI";

// The core managers alone, booted headless in a fresh data folder (no sound device: voices
// "play" for their clip's length on the game clock).
class AudioTest : public ::testing::Test {
 protected:
  testsupport::HarnessOptions Options() {
    testsupport::HarnessOptions o;
    o.builder = [](engine::Engine& e) { AddCoreManagers(e.scene()); };
    return o;
  }
  // Clips of the given lengths instead of the game's files; anything else is missing.
  void UseClips(std::map<std::string, double> clips) {
    // Starting from the default backend keeps its other operations; just the two loaders are
    // replaced.
    ResourceBackend b = ResourceBackend::EngineDefault();
    // The map is captured by value because the backend outlives this call. An unknown path gives
    // an empty std::any, which stands for a missing asset.
    b.load = [clips](const std::string& path) -> std::any {
      auto it = clips.find(path);
      if (it == clips.end()) return {};
      return engine::AudioClip::Silence(path, it->second);
    };
    // The copy of b.load is taken after the line that replaced it, so both loaders serve the same
    // clips. The result is posted and not handed over directly, which keeps the gap between asking
    // and receiving that the tests rely on.
    b.loadAsync = [load = b.load](const std::string& path, std::function<void(std::any)> done) {
      std::any asset = load(path);
      engine::MainThread::Post([asset, done = std::move(done)] { done(asset); });
    };
    ResourceBackend::Set(b);
  }
  // The harness is a local of the test body, so it is already gone when the backend is restored.
  void TearDown() override { ResourceBackend::Set(ResourceBackend::EngineDefault()); }

  static AudioManager& Audio() { return *AudioManager::instance; }
  // Returns the manager's live deque, so a reference kept by a test sees voices added later. An
  // effect that was never played has no entry, and at() throws.
  static std::deque<engine::AudioSource*>& Sources(const std::string& name) {
    return Audio().effects.at("Audio/" + name);
  }
  static bool PoolManagerHasClip(const std::string& key) {
    return PoolManager::instance && AssetAs<engine::AudioClip>(PoolManager::instance->PeekInPool(key)) != nullptr;
  }
  // Matches the whole text at error level, so counts are not raised by longer messages that merely
  // contain it.
  static int ErrorCount(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.level == engine::LogLevel::Error && l.text == text;
    return n;
  }
};

TEST_F(AudioTest, FirstStartWritesTheDefaultsAndATapIsHeardAtHalfVolume) {
  testsupport::GameHarness game(Options());
  game.Frames(1);
  // The fallback of -1 is no valid setting, so a value that was never written fails the check. A
  // stored 1 means audible, despite the key's name.
  EXPECT_EQ(engine::Prefs::GetInt("is_music_mute", -1), 1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("music_Ratio", -1), 0.5f);
  EXPECT_EQ(engine::Prefs::GetInt("is_effect_mute", -1), 1);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("effect_Ratio", -1), 0.5f);
  EXPECT_TRUE(Audio().Music_is_off());  // true: audible
  EXPECT_TRUE(Audio().Effect_is_off());

  // The game's own click sound, from its file: silent until the clip has loaded.
  Audio().play_effect(kClick, 1, 1, false);
  engine::AudioSource* source = Sources(kClick).front();
  EXPECT_FALSE(source->isPlaying());
  game.Frames(1);
  ASSERT_TRUE(source->clip());
  EXPECT_TRUE(source->isPlaying());
  // The volume is the play volume times the stored ratio: 1 * 0.5.
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FALSE(source->mute());
  EXPECT_LT(source->clip()->length(), 0.2);
  EXPECT_EQ(source->node()->parent(), Audio().SoundNode());
  EXPECT_TRUE(PoolManagerHasClip("Audio/" + std::string(kClick)));
}

TEST_F(AudioTest, TheBackSoundLoadsFromItsFileToo) {
  testsupport::GameHarness game(Options());
  game.Frames(1);
  Audio().play_effect(kBack, 1, 1, false);
  game.Frames(1);
  ASSERT_TRUE(Sources(kBack).front()->clip());
  EXPECT_TRUE(Sources(kBack).front()->isPlaying());
}

TEST_F(AudioTest, StoredEffectsOffMuteAndSwitchingTurnsThemOn) {
  testsupport::GameHarness game(Options());
  // The manager reads this setting when it starts, so the value is written first and the restart
  // makes it count.
  engine::Prefs::SetInt("is_effect_mute", 0);
  game.Restart();
  game.Frames(1);
  EXPECT_FALSE(Audio().Effect_is_off());
  Audio().play_effect(kClick, 1, 1, false);
  game.Frames(1);
  engine::AudioSource* source = Sources(kClick).front();
  EXPECT_TRUE(source->mute());
  // Without an argument the setting is flipped, here from 0 to 1. The source that already exists
  // must follow at once.
  Audio().Switch_effect();
  EXPECT_EQ(engine::Prefs::GetInt("is_effect_mute", -1), 1);
  EXPECT_FALSE(source->mute());
  // The setting survives a restart.
  Audio().Switch_effect(false);
  game.Restart();
  game.Frames(1);
  EXPECT_FALSE(Audio().Effect_is_off());
}

TEST_F(AudioTest, ElevenQuickTapsOverlapTenVoicesAndRestartTheOldest) {
  UseClips({{"Audio/Effect/long", 2.0}});
  testsupport::GameHarness game(Options());
  game.Frames(1);
  Audio().play_effect("Effect/long", 1, 1, false);
  game.Frames(1);  // loaded and playing
  // The clip is loaded by now, so these nine start without another frame and bring the voices to
  // ten.
  for (int i = 0; i < 9; ++i) Audio().play_effect("Effect/long", 1, 1, false);
  auto& sources = Sources("Effect/long");
  ASSERT_EQ(sources.size(), 10u);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  game.Wait(1.0);
  Audio().play_effect("Effect/long", 1, 1, false);  // the eleventh
  EXPECT_EQ(sources.size(), 10u);
  // The nine later voices are now 2.5 seconds old and past their 2.0 second clip. The first was
  // restarted 1.5 seconds ago and has half a second left.
  game.Wait(1.5);
  // Only the restarted first voice is still playing.
  EXPECT_TRUE(sources[0]->isPlaying());
  for (size_t i = 1; i < sources.size(); ++i) EXPECT_FALSE(sources[i]->isPlaying()) << i;
}

TEST_F(AudioTest, EffectVolumeRatioAppliesToEveryEffectSourceAndLaterPlays) {
  UseClips({{"Audio/Effect/a", 0.5}, {"Audio/Effect/b", 0.5}});
  testsupport::GameHarness game(Options());
  game.Frames(1);
  Audio().play_effect("Effect/a", 1, 1, false);
  Audio().play_effect("Effect/b", 1, 1, false);
  game.Frames(1);
  Audio().SetEffectVolumeRatio(0.2f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("effect_Ratio", -1), 0.2f);
  EXPECT_FLOAT_EQ(Sources("Effect/a").front()->volume(), 0.2f);
  EXPECT_FLOAT_EQ(Sources("Effect/b").front()->volume(), 0.2f);
  // Both clips last 0.5 seconds, so they have ended and the next play can reuse the front source.
  game.Wait(1.0);
  Audio().play_effect("Effect/a", 1, 0.5f, false);
  // The new play's own volume is scaled by the changed ratio: 0.5 * 0.2 = 0.1.
  EXPECT_FLOAT_EQ(Sources("Effect/a").front()->volume(), 0.1f);
}

TEST_F(AudioTest, MissingClipIsLoggedWhenItsFirstSourceIsMadeAndStaysSilent) {
  UseClips({});
  testsupport::GameHarness game(Options());
  game.Frames(1);
  Audio().play_effect("Effect/none", 1, 1, false);
  game.Frames(1);
  EXPECT_EQ(ErrorCount("Audio/Effect/none 音效空了 !!!"), 1);
  // The source from the first attempt is still there, so this play makes none and logs nothing
  // more.
  Audio().play_effect("Effect/none", 1, 1, false);
  game.Frames(1);
  EXPECT_EQ(ErrorCount("Audio/Effect/none 音效空了 !!!"), 1);
  EXPECT_FALSE(Sources("Effect/none").front()->isPlaying());
  // Clearing takes the full key with its prefix, unlike playing. With the sources dropped, the
  // next play makes a first source again and logs a second error.
  Audio().Clear_effect("Audio/Effect/none");
  Audio().play_effect("Effect/none", 1, 1, false);
  game.Frames(1);
  EXPECT_EQ(ErrorCount("Audio/Effect/none 音效空了 !!!"), 2);
}

TEST_F(AudioTest, MusicTracks) {
  UseClips({{"Music/theme", 30.0}});
  testsupport::GameHarness game(Options());
  game.Frames(1);
  // Start-up may have logged, so the memory is emptied to let the check see only what the stop
  // call writes.
  engine::Log::ClearMemory();
  Audio().Stop_music("Music/theme");  // never played: nothing, not even a log line
  EXPECT_TRUE(engine::Log::Lines().empty());

  Audio().Play_NewMusic("Music/theme", 1, 0.8f, true);
  game.Frames(1);
  ASSERT_TRUE(Audio().IsMusicPlaying("Music/theme"));
  // The track volume is scaled by the default ratio: 0.8 * 0.5 = 0.4. Music is filed under its
  // plain name, with no added prefix.
  EXPECT_FLOAT_EQ(Audio().musics.at("Music/theme")->volume(), 0.4f);
  EXPECT_EQ(Audio().GetPlayMusic(), std::vector<std::string>{"Music/theme"});
  Audio().Play_NewMusic("Music/theme", 1, 0.8f, true);  // already playing: nothing new
  EXPECT_EQ(Audio().SoundNode()->childCount(), 1u);

  Audio().Switch_music(false);
  EXPECT_TRUE(Audio().musics.at("Music/theme")->mute());
  EXPECT_EQ(engine::Prefs::GetInt("is_music_mute", -1), 0);
  Audio().SetBgVolumeRatio(0.3f);
  // For a track that is already playing, the new ratio becomes the volume itself: 0.3, and not 0.8
  // * 0.3 = 0.24.
  EXPECT_FLOAT_EQ(Audio().musics.at("Music/theme")->volume(), 0.3f);

  Audio().Stop_music("Music/theme");
  EXPECT_TRUE(engine::Log::Contains("Stop_music name Music/theme isPlaying True"));
  EXPECT_FALSE(Audio().IsMusicPlaying("Music/theme"));
  // Stopping keeps the track registered; only clearing forgets it.
  EXPECT_TRUE(Audio().IsMusicContains("Music/theme"));
  Audio().Clear_music("Music/theme");
  EXPECT_FALSE(Audio().IsMusicContains("Music/theme"));
}

TEST_F(AudioTest, FinishedSourcesAreSwitchedOffOnceASecond) {
  UseClips({{"Audio/Effect/short", 0.1}});
  testsupport::GameHarness game(Options());
  game.Frames(1);
  Audio().play_effect("Effect/short", 1, 1, false);
  game.Frames(1);
  engine::AudioSource* source = Sources("Effect/short").front();
  EXPECT_TRUE(source->enabled());
  // The clip ends after 0.1 seconds. Waiting more than a full second guarantees that a
  // once-a-second sweep has come round since.
  game.Wait(1.1);
  EXPECT_FALSE(source->enabled());
  Audio().play_effect("Effect/short", 1, 1, false);
  // Playing again must switch the source back on itself, with no frame in between.
  EXPECT_TRUE(source->enabled());
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, TimedEffectStopsAfterItsTime) {
  UseClips({{"Audio/Effect/loop", 1.0}});
  testsupport::GameHarness game(Options());
  game.Frames(1);
  Audio().Play_effect_hastime("Effect/loop", 1, 0.5f, 1, true);
  game.Frames(1);
  EXPECT_TRUE(Sources("Effect/loop").front()->isPlaying());
  // The clip is 1.0 second long and has not reached its end, so only the time limit of 0.5 can
  // have stopped it.
  game.Wait(0.5);
  EXPECT_FALSE(Sources("Effect/loop").front()->isPlaying());
}

TEST_F(AudioTest, StartClearsSourcesLeftUnderTheSoundNode) {
  testsupport::HarnessOptions o;
  o.builder = [](engine::Engine& e) {
    CoreManagers m = AddCoreManagers(e.scene());
    // Added while the scene is being built, the leftover is there before the manager's start,
    // which runs in the first frame.
    m.audio->SoundNode()->AddChild("Leftover")->AddComponent<engine::AudioSource>();
  };
  testsupport::GameHarness game(o);
  game.Frames(1);
  EXPECT_EQ(Audio().SoundNode()->childCount(), 0u);
}

}  // namespace
