#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A sound loaded from a WAV or Ogg (Vorbis or Opus) file. Its length comes from the file's own
// headers, so it is known even when no sound device is open. The encoded bytes are kept;
// the mixer decodes them the first time the clip plays.
class AudioClip {
 public:
  enum class Format { Wav, Ogg };

  // Null, with the reason in `error`, when the bytes are neither a WAV nor an Ogg stream.
  static std::shared_ptr<AudioClip> FromMemory(std::string name, std::string bytes, std::string* error = nullptr);
  // A clip of `seconds` of silence (16-bit mono WAV), for tests and placeholders.
  static std::shared_ptr<AudioClip> Silence(std::string name, double seconds, int frequency = 8000);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip();

  const std::string& name() const { return name_; }
  // Seconds.
  double length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  Format format() const { return format_; }
  const std::string& bytes() const { return bytes_; }

 private:
  AudioClip() = default;
  std::string name_;
  std::string bytes_;
  Format format_ = Format::Wav;
  double length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
