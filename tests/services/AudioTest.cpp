/*
 * Checks sound from the bytes of a file up to the voice that plays it. Hand-built WAV and Ogg
 * bytes first test how a clip's length is read. Sources are then played on the null backend, where
 * the game clock in 1/60 s frames decides when a clip ends, and on SDL2_mixer over SDL's dummy
 * driver. The backend is shared by the whole process, so the mixer tests shut it down and restore
 * settings and environment afterwards. The last test loads the game's own sounds.
 */
#include <cstdlib>

#include "ServicesFixture.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"

using namespace engine;

namespace {

// --- clip lengths from file headers

void Put(std::string& s, uint64_t v, int bytes) {
  // Appends the low byte first, as WAV and Ogg store numbers: 0x1234 in two bytes becomes 34 12.
  // The value has 64 bits, so bytes may be 8 at most.
  for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
}

// Builds a WAV file whose samples are all zero bytes. A negative factSamples leaves the fact chunk
// out; 0 would write one.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                bool extraChunk = false, int64_t factSamples = -1) {
  std::string body = "WAVE";
  body += "fmt ";
  Put(body, 16, 4);
  Put(body, format, 2);
  Put(body, channels, 2);
  Put(body, rate, 4);
  // Bytes per second, widened to 64 bits before multiplying: 44100 * 2 * 16 / 8 is 176400.
  Put(body, uint64_t(rate) * channels * bits / 8, 4);
  Put(body, channels * bits / 8, 2);
  Put(body, bits, 2);
  // The chunk declares 3 bytes but takes up 4, because RIFF chunks start at even offsets. A reader
  // that skips only the declared size looks for the data chunk one byte too early.
  if (extraChunk) {  // odd-sized, so it is padded
    body += "LIST";
    Put(body, 3, 4);
    body += "abc";
    body += '\0';
  }
  if (factSamples >= 0) {
    body += "fact";
    Put(body, 4, 4);
    Put(body, uint64_t(factSamples), 4);
  }
  body += "data";
  Put(body, dataBytes, 4);
  body.append(dataBytes, '\0');
  std::string out = "RIFF";
  // The RIFF size counts everything after itself, from "WAVE" on, so the body has to be complete
  // first.
  Put(out, body.size(), 4);
  return out + body;
}

// Builds a page holding one packet in a single segment. The body must stay under 255 bytes, since
// its length is one byte and 255 would mean that the packet goes on. Type 2 marks the first page
// of a stream, 4 the last.
std::string OggPage(uint32_t serial, int64_t granule, uint8_t type, const std::string& body) {
  std::string p = "OggS";
  p += '\0';
  p += char(type);
  Put(p, uint64_t(granule), 8);
  Put(p, serial, 4);
  Put(p, 0, 4);  // sequence
  Put(p, 0, 4);  // checksum (not checked)
  p += char(1);
  p += char(body.size());
  return p + body;
}

std::string Vorbis(uint32_t rate, int64_t lastGranule) {
  std::string id = std::string("\x01vorbis", 7);
  Put(id, 0, 4);
  id += char(2);
  Put(id, rate, 4);
  id.append(12, '\0');  // bit rates
  id += char(0xb8);
  id += char(1);
  // Only the last page of stream 7 gives the length: 88200 / 44100 is 2 s. The page halfway would
  // give 1 s, and the huge granule belongs to stream 9, which must be ignored.
  return OggPage(7, 0, 2, id) + OggPage(7, 0, 0, "comments") + OggPage(7, lastGranule / 2, 0, "audio") +
         OggPage(9, 999999999, 0, "another stream") + OggPage(7, lastGranule, 4, "audio");
}

// The pre-skip samples come off the last granule: (48312 - 312) / 48000 is 1 s.
std::string Opus(uint16_t preSkip, int64_t lastGranule) {
  std::string head = "OpusHead";
  head += char(1);
  head += char(1);
  Put(head, preSkip, 2);
  Put(head, 44100, 4);  // the input rate does not count: granules are 48 kHz
  Put(head, 0, 3);
  return OggPage(3, 0, 2, head) + OggPage(3, lastGranule, 4, "audio");
}

TEST(AudioClipTest, LengthComesFromTheFileHeaders) {
  struct Case {
    const char* what;
    std::string bytes;
    double seconds;
  };
  // For plain WAV the length is data bytes over bytes per second: 8000 / 16000 is 0.5. With a fact
  // chunk its sample count decides instead, 66150 / 22050 = 3 s, whatever the 100 data bytes would
  // suggest.
  const Case cases[] = {
      {"16-bit mono", Wav(1, 1, 8000, 16, 8000), 0.5},
      {"16-bit stereo", Wav(1, 2, 44100, 16, 44100 * 4), 1.0},
      {"padded extra chunk", Wav(1, 1, 8000, 8, 2000, true), 0.25},
      {"compressed with fact", Wav(2, 1, 22050, 4, 100, false, 22050 * 3), 3.0},
      {"vorbis", Vorbis(44100, 44100 * 2), 2.0},
      {"opus", Opus(312, 48000 + 312), 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto clip = AudioClip::FromMemory("c", c.bytes, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6);
  }
}

TEST(AudioClipTest, NotASoundIsRefusedWithAReason) {
  std::string wav = Wav(1, 1, 8000, 16, 100);
  // The cut at 30 bytes falls inside the format fields, which run from offset 20 to 36. The last
  // entry is a well-formed Ogg page whose packet is neither a Vorbis nor an Opus header.
  const std::string bad[] = {"", "RIFF", "RIFF\x04\0\0\0WAVE", wav.substr(0, 30), "OggS but not really",
                             OggPage(1, 0, 2, "\x01notvorbis")};
  for (const auto& bytes : bad) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromMemory("c", bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

// --- sources on the null backend

class AudioSourceTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // False is the expected answer here: it means that no device was opened, and sources then play
    // on the null backend.
    EXPECT_FALSE(AudioSystem::Init({.headless = true}));
    engine_ = std::make_unique<Engine>(EngineOptions{});
    engine_->Step();  // game time 1/60
  }
  void TearDown() override {
    // The scene and its sources go before the services below them are taken down.
    engine_.reset();
    ServicesFixture::TearDown();
  }
  // The scene owns the source, so the pointer is good only until its node or the engine is
  // destroyed.
  AudioSource* Source(const AudioClipPtr& clip) {
    auto* s = engine_->scene().AddChild("sound")->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }
  // Game time moves in 1/60 s frames.
  void Frames(int n) { engine_->RunFrames(n); }
  std::unique_ptr<Engine> engine_;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheGameClock) {
  auto* s = Source(AudioClip::Silence("half", 0.5));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // 29 frames are 0.483 s, just short of the clip's 0.5 s; the next frame reaches it exactly, and
  // that already counts as the end.
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);  // 30 frames = 0.5 s
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // plays again from the start
  EXPECT_TRUE(s->isPlaying());
  Frames(10);
  // Ten frames have passed. Without a restart, the 29 that follow would make 39, well beyond the
  // 30 the clip lasts.
  s->Play();  // restarts
  Frames(29);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, LoopStopAndPause) {
  auto* looped = Source(AudioClip::Silence("loop", 0.1));
  looped->SetLoop(true);
  looped->Play();
  // One second, ten times the length of the clip.
  Frames(60);
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());

  auto* paused = Source(AudioClip::Silence("half", 0.5));
  paused->Play();
  Frames(15);
  paused->Pause();
  EXPECT_FALSE(paused->isPlaying());
  EXPECT_TRUE(paused->isPaused());
  Frames(120);  // paused time does not count
  paused->UnPause();
  EXPECT_TRUE(paused->isPlaying());
  // 15 frames before the pause and 14 after it make 29; the next is the 30th and ends the clip.
  Frames(14);
  EXPECT_TRUE(paused->isPlaying());
  Frames(1);
  EXPECT_FALSE(paused->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
  auto* s = Source(AudioClip::Silence("long", 10));
  s->SetVolume(0.5f);
  s->SetMute(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());  // muted sources still play
  EXPECT_EQ(s->outputVolume(), 0.f);
  // Mute leaves the volume itself alone, so unmuting brings 0.5 back.
  s->SetMute(false);
  EXPECT_EQ(s->outputVolume(), 0.5f);
  s->SetVolume(0.2f);
  EXPECT_EQ(s->outputVolume(), 0.2f);
  // Volumes above 1 are cut to 1.
  s->SetVolume(7.f);
  EXPECT_EQ(s->volume(), 1.f);
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndADisabledSourceCannotPlay) {
  auto clip = AudioClip::Silence("long", 10);
  auto* s = Source(clip);
  // Keeps switching on from starting the source, so that only the explicit calls to Play count
  // until the flag is set again below.
  s->SetPlayOnAwake(false);
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(CountLog(LogLevel::Warning, "cannot play a disabled audio source (sound)"), 1);
  // Switching on with playOnAwake plays it.
  s->SetPlayOnAwake(true);
  s->SetEnabled(true);
  EXPECT_TRUE(s->isPlaying());
  // Another clip stops the current one.
  s->SetClip(AudioClip::Silence("other", 10));
  EXPECT_FALSE(s->isPlaying());
  // Destroying the node ends its voice.
  s->Play();
  // One voice and not two: the clip that was replaced really ended its own.
  EXPECT_EQ(AudioSystem::Backend().PlayingCount(), 1);
  // The source dies with its node, so from here on only the backend may be asked.
  s->node()->Destroy();
  EXPECT_EQ(AudioSystem::Backend().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, APrefabSourceLoadsItsClipAndPlaysOnAwake) {
  // A real WAV file is written, and the prefab names it without its extension.
  WriteResource("Audio/Music/bgm.wav", AudioClip::Silence("bgm", 1)->bytes());
  WriteResource("UiSample/Jukebox.json", R"({"components": [{"type": "AudioSource",
      "fields": {"clip": "Audio/Music/bgm", "loop": true, "volume": 0.3, "pitch": 1.5, "spatialBlend": 1}}]})");
  Node* box = Prefab::Instantiate("UiSample/Jukebox", engine_->scene());
  ASSERT_TRUE(box);
  auto* s = box->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->clip());
  EXPECT_EQ(s->clip()->name(), "bgm");
  EXPECT_TRUE(s->loop());
  EXPECT_EQ(s->pitch(), 1.5f);
  EXPECT_EQ(s->spatialBlend(), 1.f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->outputVolume(), 0.3f);
  // Two seconds, twice the length of the clip, so only the loop can keep it playing.
  Frames(120);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ShutdownEndsEveryVoice) {
  auto* s = Source(AudioClip::Silence("long", 10));
  s->Play();
  // The source outlives the backend: its voice ends with it, and the next Play gets a voice from
  // the new one.
  AudioSystem::Shutdown();
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // on the next backend
  EXPECT_TRUE(s->isPlaying());
}

// --- the SDL2_mixer backend, opened on SDL's dummy driver

class MixerTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may no longer hold once setenv changes the variable.
    if (old) oldDriver_ = old;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    AudioSystem::Shutdown();
    Settings::ClearOverrides();
    if (oldDriver_.empty())
      ::unsetenv("SDL_AUDIODRIVER");
    else
      ::setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    ServicesFixture::TearDown();
  }
  // Empty means that the variable wasn't set, and TearDown then removes it.
  std::string oldDriver_;
};

TEST_F(MixerTest, TheDummyDriverCountsAsNoDevice) {
  // Unless acceptDummyDriver is given, Init turns the dummy driver down and the null backend takes
  // over.
  EXPECT_FALSE(AudioSystem::Init());
  EXPECT_FALSE(AudioSystem::hasDevice());
  EXPECT_EQ(AudioSystem::Backend().name(), "null");
}

TEST_F(MixerTest, PlaysOnMixerChannelsAndGrowsThemWhenAllAreBusy) {
  // Has to come before Init, which opens the channels. With only two, the third source below
  // forces the backend to add one.
  Settings::Override("audio.mix_channels", "2");
  if (!AudioSystem::Init({.acceptDummyDriver = true})) GTEST_SKIP() << "SDL's dummy audio driver cannot be opened here";
  EXPECT_EQ(AudioSystem::Backend().name(), "SDL2_mixer");
  Node root("root");
  auto clip = AudioClip::Silence("long", 30);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 3; ++i) {
    auto* s = root.AddChild("s" + std::to_string(i))->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetLoop(true);
    // 0.25, 0.5 and 0.75: different volumes show that no source took over another's channel.
    s->SetVolume(0.25f * float(i + 1));
    s->Play();
    sources.push_back(s);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(sources[size_t(i)]->isPlaying()) << i;
    EXPECT_FLOAT_EQ(sources[size_t(i)]->outputVolume(), 0.25f * float(i + 1));
  }
  EXPECT_EQ(AudioSystem::Backend().PlayingCount(), 3);
  sources[0]->Pause();
  EXPECT_FALSE(sources[0]->isPlaying());
  sources[0]->UnPause();
  EXPECT_TRUE(sources[0]->isPlaying());
  sources[1]->Stop();
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_TRUE(sources[2]->isPlaying());

  // A clip that goes away while playing is halted, not read after it is freed.
  auto shortLived = AudioClip::Silence("short-lived", 30);
  sources[1]->SetClip(shortLived);
  sources[1]->Play();
  EXPECT_TRUE(sources[1]->isPlaying());
  sources[1]->SetClip(nullptr);
  shortLived.reset();
  // Sources 0 and 2 are still playing; only the voice of the removed clip is gone.
  EXPECT_EQ(AudioSystem::Backend().PlayingCount(), 2);

  // Undecodable bytes are an error, not a crash.
  std::string fake = Opus(0, 48000);
  auto undecodable = AudioClip::FromMemory("fake", fake);
  ASSERT_TRUE(undecodable);
  sources[1]->SetClip(undecodable);
  sources[1]->Play();
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_EQ(CountLog(LogLevel::Error, "cannot decode sound \"fake\""), 1);
}

}  // namespace

namespace {

TEST_F(MixerTest, TheGamesOwnSoundsLoadAndDecode) {
  // Points the resources at the game's real assets, and must come before they are listed.
  Paths::SetAssetRoot(std::filesystem::path(AC_SOURCE_ROOT) / "assets");
  auto paths = Resources::List("Audio", AssetType::AudioClip);
  ASSERT_FALSE(paths.empty());
  // Without a device the sounds still have to load, have a sensible length and play on the null
  // backend; only the check for decoding errors is left out.
  bool device = AudioSystem::Init({.acceptDummyDriver = true});
  Node root("root");
  auto* s = root.AddComponent<AudioSource>();
  for (auto& path : paths) {
    SCOPED_TRACE(path);
    auto clip = Resources::Load<AudioClip>(path);
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.0);
    // An upper limit for the game's own sounds: each has to be shorter than ten seconds.
    EXPECT_LT(clip->length(), 10.0);
    s->SetClip(clip);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
  }
  if (device) {
    EXPECT_EQ(CountLog(LogLevel::Error, "cannot decode"), 0);
  }
}

}  // namespace
