#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own lines to stderr while SDL looks for a sound card (eight of them on a
// machine without one); the one warning below says it all. SDL loads the same library, so the
// quiet handler set here is the one it meets.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
#ifdef __EMSCRIPTEN__
  return;  // a page plays through Web Audio, and opening a library would abort it
#endif
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(IgnoreAlsaMessage);
  // Kept loaded: the handler must stay in place for SDL's use of the library.
}

// The mixer and its codecs (FLAC, Opus, MP3, MIDI with its synthesiser) are opened with the
// sound device, on the thread that opens it, rather than by the loader at every start.
struct MixerApi {
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_Quit) Quit;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_Volume) Volume;

  void Bind(SharedLibrary& lib) {
    lib.Bind(Init, "Mix_Init");
    lib.Bind(Quit, "Mix_Quit");
    lib.Bind(OpenAudio, "Mix_OpenAudio");
    lib.Bind(CloseAudio, "Mix_CloseAudio");
    lib.Bind(AllocateChannels, "Mix_AllocateChannels");
    lib.Bind(LoadWAV_RW, "Mix_LoadWAV_RW");
    lib.Bind(FreeChunk, "Mix_FreeChunk");
    lib.Bind(PlayChannel, "Mix_PlayChannel");
    lib.Bind(HaltChannel, "Mix_HaltChannel");
    lib.Bind(Playing, "Mix_Playing");
    lib.Bind(Pause, "Mix_Pause");
    lib.Bind(Resume, "Mix_Resume");
    lib.Bind(Volume, "Mix_Volume");
  }
};

LazyApi<MixerApi> g_mixerLibrary("the sound mixer", {AC_SONAME_SDL2_MIXER, "libSDL2_mixer-2.0.so.0"});
// Set by the first Open that found the library; every backend is made by Open.
const MixerApi* mix = nullptr;

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const Config& config) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device (") + SDL_GetError() + "); sounds play silently");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || (!config.acceptDummyDriver &&
                  (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0))) {
    Log::Debug(std::string("audio driver \"") + (driver ? driver : "none") +
               "\" has no device; sounds play silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Only a machine with a sound device loads the mixer.
  std::string missing;
  const MixerApi* api = g_mixerLibrary.Get(&missing);
  if (!api) {
    Log::Warning(missing + "; sounds play silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mix = api;
  int wanted = MIX_INIT_OGG;
  if ((mix->Init(wanted) & wanted) != wanted)
    Log::Warning(std::string("Ogg sounds cannot be decoded: ") + Mix_GetError());
  if (mix->OpenAudio(config.frequency, MIX_DEFAULT_FORMAT, config.outputChannels, config.chunkSize) != 0) {
    Log::Warning(std::string("cannot open the audio device (") + Mix_GetError() + "); sounds play silently");
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
  int channels = mix->AllocateChannels(std::max(1, config.mixChannels));
  b->channelOwner_.assign(size_t(channels), 0);
  Log::Debug(std::string("audio opened on driver \"") + driver + "\"");
  return b;
}

MixerAudioBackend::~MixerAudioBackend() {
  mix->HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_)
    if (chunk) mix->FreeChunk(chunk);
  chunks_.clear();
  mix->CloseAudio();
  mix->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
  auto it = chunks_.find(&clip);
  if (it != chunks_.end()) return it->second;
  const std::string& bytes = clip.bytes();
  Mix_Chunk* chunk = mix->LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) Log::Error("cannot decode sound \"" + clip.name() + "\": " + Mix_GetError());
  chunks_[&clip] = chunk;  // a failed clip is not decoded again
  return chunk;
}

MixerAudioBackend::Voice* MixerAudioBackend::Live(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return nullptr;
  int ch = it->second.channel;
  if (channelOwner_[size_t(ch)] != voice || !mix->Playing(ch)) {
    if (channelOwner_[size_t(ch)] == voice) channelOwner_[size_t(ch)] = 0;
    voices_.erase(it);
    return nullptr;
  }
  return &it->second;
}

int MixerAudioBackend::FreeChannel() {
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    VoiceId owner = channelOwner_[ch];
    if (owner == 0 || !Live(owner)) {
      if (!mix->Playing(int(ch))) return int(ch);
    }
  }
  int grown = mix->AllocateChannels(int(channelOwner_.size() * 2));
  size_t old = channelOwner_.size();
  channelOwner_.resize(size_t(grown), 0);
  return grown > int(old) ? int(old) : -1;
}

void MixerAudioBackend::ApplyVolume(const Voice& v) {
  float level = std::clamp(v.volume * AudioSystem::masterVolume(), 0.f, 1.f);
  mix->Volume(v.channel, int(std::lround(level * MIX_MAX_VOLUME)));
}

VoiceId MixerAudioBackend::Play(const AudioClip& clip, bool loop, float volume) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return 0;
  int ch = FreeChannel();
  if (ch < 0) {
    Log::Warning("no free audio channel for \"" + clip.name() + "\"");
    return 0;
  }
  VoiceId id = next_++;
  Voice v{ch, volume};
  ApplyVolume(v);  // before it starts, so it never blips at the old level
  if (mix->PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("cannot play \"" + clip.name() + "\": " + Mix_GetError());
    return 0;
  }
  channelOwner_[size_t(ch)] = id;
  voices_[id] = v;
  return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = Live(voice)) {
    mix->HaltChannel(v->channel);
    channelOwner_[size_t(v->channel)] = 0;
  }
  voices_.erase(voice);
}

void MixerAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Live(voice); v && !v->paused) {
    mix->Pause(v->channel);
    v->paused = true;
  }
}

void MixerAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Live(voice); v && v->paused) {
    mix->Resume(v->channel);
    v->paused = false;
  }
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Live(voice)) {
    v->volume = volume;
    ApplyVolume(*v);
  }
}

float MixerAudioBackend::Volume(VoiceId voice) {
  Voice* v = Live(voice);
  return v ? v->volume : 0.f;
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) {
  Voice* v = Live(voice);
  return v && !v->paused;
}

int MixerAudioBackend::PlayingCount() {
  int n = 0;
  std::vector<VoiceId> ids;
  for (auto& [id, v] : voices_) ids.push_back(id);
  for (VoiceId id : ids) n += IsPlaying(id);
  return n;
}

void MixerAudioBackend::ApplyMasterVolume() {
  for (auto& [id, v] : voices_) ApplyVolume(v);
}

void MixerAudioBackend::ForgetClip(const AudioClip* clip) {
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) return;
  if (it->second) mix->FreeChunk(it->second);  // halts the channels still playing it
  chunks_.erase(it);
}

}  // namespace engine
