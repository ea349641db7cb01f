// SHA-1 and SHA-256 (FIPS 180-4) without a library, and in a page the digests and the random
// bytes through them and the browser's generator (getentropy reads crypto.getRandomValues).
#include <cstring>

#include "sdk/net/Digest.h"

#ifdef __EMSCRIPTEN__
#include <unistd.h>

#include <cerrno>
#endif

namespace sdk::net {
namespace {

// For both rotations n must lie between 1 and 31: with 0 one of the shifts would be by 32, which
// is undefined for a 32-bit value. Rotl(0x80000001, 1) gives 0x00000003.
uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }
uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The message padded to whole 64-byte blocks: a one bit, zeros, and the length in bits (big-endian).
std::string Padded(std::string_view bytes) {
  std::string m(bytes);
  uint64_t bits = uint64_t(bytes.size()) * 8;
  // The marker byte is added even when the message already fills its block. A 3-byte message gets
  // 0x80, 52 zeros and the 8 length bytes, 64 in all; one of 56 bytes has no room left for the
  // length and grows to 128.
  m += char(0x80);
  while (m.size() % 64 != 56) m += char(0);
  // Highest byte first: for 3 bytes the length is 24 bits, so seven zeros and then 0x18.
  for (int i = 7; i >= 0; --i) m += char((bits >> (i * 8)) & 0xFF);
  return m;
}

// Reads four bytes as a big-endian number: 61 62 63 80 becomes 0x61626380. The cast to unsigned
// char matters where char is signed, since 0x80 would otherwise widen to 0xFFFFFF80 and spoil the
// higher bytes.
uint32_t Word(const std::string& m, size_t at) {
  auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(m[at + k])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Writes the state words out highest byte first, whatever the machine's byte order; `h` must hold
// N / 4 words. Byte 5, for example, is h[1] >> 16.
template <size_t N>
std::array<uint8_t, N> BigEndian(const uint32_t* h) {
  std::array<uint8_t, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = uint8_t(h[i / 4] >> (24 - 8 * (i % 4)));
  return out;
}

}  // namespace

namespace portable {

Sha1Digest Sha1(std::string_view bytes) {
  uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  const std::string m = Padded(bytes);
  for (size_t block = 0; block < m.size(); block += 64) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = Word(m, block + size_t(t) * 4);
    // Stretches the 16 words of the block to one for each of the 80 rounds.
    for (int t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int t = 0; t < 80; ++t) {
      uint32_t f, k;
      if (t < 20) {
        // Bit by bit, b selects c where it is 1 and d where it is 0.
        f = (b & c) | (~b & d);
        k = 0x5A827999;
      } else if (t < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1;
      } else if (t < 60) {
        // The majority of the three bits.
        f = (b & c) | (b & d) | (c & d);
        k = 0x8F1BBCDC;
      } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6;
      }
      // Sums wrap modulo 2^32, as the algorithm demands; it needs the old a and e, so it comes
      // before the shift below.
      uint32_t temp = Rotl(a, 5) + f + e + k + w[t];
      e = d;
      d = c;
      c = Rotl(b, 30);
      b = a;
      a = temp;
    }
    // The block's result is added to the state it started from, and the next block continues from
    // there.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
  }
  return BigEndian<20>(h);
}

Sha256Digest Sha256(std::string_view bytes) {
  static constexpr uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
      0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
      0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
      0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
      0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
      0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
      0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const std::string m = Padded(bytes);
  for (size_t block = 0; block < m.size(); block += 64) {
    uint32_t w[64];
    for (int t = 0; t < 16; ++t) w[t] = Word(m, block + size_t(t) * 4);
    for (int t = 16; t < 64; ++t) {
      // The last term is a plain shift, not a rotation, so its upper bits fill with zeros.
      uint32_t s0 = Rotr(w[t - 15], 7) ^ Rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
      uint32_t s1 = Rotr(w[t - 2], 17) ^ Rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
      w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int t = 0; t < 64; ++t) {
      // t1 and t2 are both taken from the old values before the variables move down one place; e
      // then needs the old d, so it is set before d is overwritten.
      uint32_t t1 = hh + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[t] + w[t];
      uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      hh = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += hh;
  }
  return BigEndian<32>(h);
}

}  // namespace portable

#ifdef __EMSCRIPTEN__
Sha1Digest Sha1(std::string_view bytes) { return portable::Sha1(bytes); }
Sha256Digest Sha256(std::string_view bytes) { return portable::Sha256(bytes); }

std::string RandomBytes(size_t count) {
  std::string out(count, '\0');
  // getentropy gives at most 256 bytes a call.
  for (size_t at = 0; at < count; at += 256) {
    // 600 bytes are fetched as 256, 256 and 88.
    size_t n = count - at < 256 ? count - at : 256;
    // A failure throws, so a caller never receives a string whose tail is still zeros.
    if (getentropy(out.data() + at, n) != 0)
      throw CryptoError(std::string("random bytes unavailable: ") + std::strerror(errno));
  }
  return out;
}
#endif

}  // namespace sdk::net
