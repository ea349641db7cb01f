#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// One sound playing on a backend; 0 is "none".
using VoiceId = uint64_t;

// Plays clips. The SDL2_mixer backend plays through the sound device; the null backend plays
// nothing but keeps each voice "playing" for its clip's length on the game clock, so game
// logic behaves the same without a device. Main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  // Starts `clip` at `volume` (0..1, before the master volume); 0 when it cannot be played.
  virtual VoiceId Play(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // The voice's volume as given (0 when it is not playing).
  virtual float Volume(VoiceId voice) = 0;
  // False once the voice has finished, was stopped, or while it is paused.
  virtual bool IsPlaying(VoiceId voice) = 0;
  virtual int PlayingCount() = 0;
  // Master volume changed: applies it to the voices that play.
  virtual void ApplyMasterVolume() {}
  // The clip is going away: stops its voices and drops its decoded data.
  virtual void ForgetClip(const AudioClip*) {}
};

struct AudioOptions {
  bool headless = false;          // never open a device (`--headless`)
  bool acceptDummyDriver = false; // open SDL's dummy driver as if it were a device (tests of the mixer)
  bool inBackground = false;      // open the device on a thread; sounds are silent until it is open
};

// The game's audio: opened once by the app, closed before it exits.
class AudioSystem {
 public:
  // Opens the sound device as [audio] settings say; true when one opened. Without a device
  // (none present, audio.enabled false, headless, or SDL_AUDIODRIVER=dummy) the null backend
  // is used and false returned. Registers the audio components.
  static bool Init(const AudioOptions& options = {});
  static void Shutdown();
  // The backend in use; the null backend when Init was not called.
  static AudioBackend& Backend();
  // Changes whenever the backend is replaced, so voices of an old backend are known dead.
  static uint64_t generation();
  static bool hasDevice();

  // Multiplies every voice's volume (audio.master_volume at Init).
  static float masterVolume();
  static void SetMasterVolume(float volume);

  // Called by a clip as it is destroyed.
  static void ForgetClip(const AudioClip* clip);
};

// Registers AudioSource with the ComponentRegistry for prefabs.
void RegisterAudioComponents();

}  // namespace engine
