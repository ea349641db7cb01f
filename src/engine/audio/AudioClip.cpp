/*
 * Turns encoded WAV or Ogg bytes into an AudioClip by reading container headers alone, so length,
 * rate and channel count are known without decoding a sample. FromMemory picks a parser by the
 * first four bytes, and the parser either fills an Info or gives a reason for failing. Silence
 * builds a WAV in memory and sends it down the same path, so its figures are derived just like a
 * loaded file's.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <string_view>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Little-endian whatever the host's byte order, and fine at unaligned offsets. The casts come
// before the shifts because a top byte of 128 or more shifted by 24 would not fit a signed int.
uint32_t U32(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint64_t U64(const unsigned char* p) { return uint64_t(U32(p)) | (uint64_t(U32(p + 4)) << 32); }

struct Info {
  double length = 0;
  int frequency = 0;
  int channels = 0;
};

// Walks the chunks until the first data chunk, which settles the result; a fmt or fact chunk
// placed after it is never seen.
bool ParseWav(std::string_view b, Info& info, std::string& error) {
  auto* p = reinterpret_cast<const unsigned char*>(b.data());
  if (b.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFmt = false;
  uint16_t format = 0, channels = 0;
  uint32_t rate = 0, byteRate = 0, factSamples = 0;
  bool haveFact = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    const unsigned char* h = p + pos;
    uint32_t size = U32(h + 4);
    size_t body = pos + 8;
    size_t avail = b.size() - body;
    if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
      format = U16(p + body);
      channels = U16(p + body + 2);
      rate = U32(p + body + 4);
      byteRate = U32(p + body + 8);
      haveFmt = true;
    } else if (std::memcmp(h, "fact", 4) == 0 && size >= 4 && avail >= 4) {
      factSamples = U32(p + body);
      haveFact = true;
    } else if (std::memcmp(h, "data", 4) == 0) {
      if (!haveFmt || rate == 0 || channels == 0) {
        error = "WAV data before a valid format chunk";
        return false;
      }
      uint64_t dataSize = std::min<uint64_t>(size, avail);  // streamed files may claim more
      bool linear = format == 1 || format == 3 || format == 0xFFFE;
      // Compressed data has no fixed bytes per sample, so the sample count in the fact chunk is
      // preferred there. Otherwise 8000 data bytes at 16000 bytes per second give 0.5 s.
      if (!linear && haveFact)
        info.length = double(factSamples) / rate;
      else if (byteRate > 0)
        info.length = double(dataSize) / byteRate;
      else {
        error = "WAV format chunk has no byte rate";
        return false;
      }
      info.frequency = int(rate);
      info.channels = channels;
      return true;
    }
    // Chunks are padded to an even size that the size field leaves out: a body at 20 with size 5
    // puts the next header at 26.
    pos = body + size + (size & 1);
  }
  error = haveFmt ? "WAV file has no data chunk" : "WAV file has no format chunk";
  return false;
}

// Takes the format from the first page and the length from the last complete page of the same
// stream. A file cut off inside a later page still loads, with the length reached so far.
bool ParseOgg(std::string_view b, Info& info, std::string& error) {
  auto* p = reinterpret_cast<const unsigned char*>(b.data());
  size_t pos = 0;
  bool first = true;
  uint32_t serial = 0;
  uint32_t rate = 0;
  uint16_t preSkip = 0;
  int64_t lastGranule = -1;
  while (pos + 27 <= b.size()) {
    const unsigned char* h = p + pos;
    if (std::memcmp(h, "OggS", 4) != 0) {
      if (first) break;
      ++pos;  // resynchronise on damaged data
      continue;
    }
    size_t segs = h[26];
    if (pos + 27 + segs > b.size()) break;
    size_t bodySize = 0;
    // The body size is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
    for (size_t i = 0; i < segs; ++i) bodySize += h[27 + i];
    size_t body = pos + 27 + segs;
    if (body + bodySize > b.size()) break;
    uint32_t pageSerial = U32(h + 14);
    if (first) {
      serial = pageSerial;
      std::string_view packet(b.data() + body, bodySize);
      if (packet.size() >= 16 && packet.substr(0, 7) == std::string_view("\x01vorbis", 7)) {
        info.channels = p[body + 11];
        rate = U32(p + body + 12);
      } else if (packet.size() >= 19 && packet.substr(0, 8) == "OpusHead") {
        info.channels = p[body + 9];
        preSkip = U16(p + body + 10);
        rate = 48000;  // Opus granule positions always count 48 kHz samples
      } else {
        error = "Ogg stream is neither Vorbis nor Opus";
        return false;
      }
      first = false;
    } else if (pageSerial == serial) {
      int64_t g = int64_t(U64(h + 6));
      // A granule of -1 marks a page on which no packet ends, so it must not replace the last
      // known position.
      if (g >= 0) lastGranule = g;
    }
    pos = body + bodySize;
  }
  if (first) {
    error = "not an Ogg stream";
    return false;
  }
  if (rate == 0 || info.channels == 0) {
    error = "Ogg stream has no sample rate";
    return false;
  }
  info.frequency = int(rate);
  // Opus counts its pre-skip samples in the granule: 48312 with a pre-skip of 312 is 48000
  // samples, or 1 s.
  info.length = lastGranule > preSkip ? double(lastGranule - preSkip) / rate : 0;
  return true;
}

void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xff);
  s += char(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v & 0xffff));
  Put16(s, uint16_t(v >> 16));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::string bytes, std::string* error) {
  Info info;
  std::string why;
  Format format;
  bool ok;
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
    format = Format::Ogg;
    ok = ParseOgg(bytes, info, why);
  } else {
    format = Format::Wav;
    ok = ParseWav(bytes, info, why);
  }
  // `error` is written only on failure; on success it keeps whatever the caller had in it.
  if (!ok) {
    if (error) *error = why;
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->bytes_ = std::move(bytes);
  clip->format_ = format;
  clip->length_ = info.length;
  clip->frequency_ = info.frequency;
  clip->channels_ = info.channels;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silence(std::string name, double seconds, int frequency) {
  uint32_t samples = uint32_t(seconds * frequency + 0.5);
  std::string wav = "RIFF";
  // The RIFF size leaves out its own 8-byte preamble: 44 header bytes minus 8 is 36, plus two
  // bytes per sample.
  Put32(wav, 36 + samples * 2);
  wav += "WAVEfmt ";
  Put32(wav, 16);
  Put16(wav, 1);  // PCM
  Put16(wav, 1);  // mono
  Put32(wav, uint32_t(frequency));
  Put32(wav, uint32_t(frequency) * 2);
  Put16(wav, 2);
  Put16(wav, 16);
  wav += "data";
  Put32(wav, samples * 2);
  wav.append(size_t(samples) * 2, '\0');
  return FromMemory(std::move(name), std::move(wav));
}

// Runs while bytes_ still exists, so the backend can drop the clip before its data goes.
AudioClip::~AudioClip() { AudioSystem::ForgetClip(this); }

}  // namespace engine
