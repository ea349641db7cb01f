#pragma once
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sdk::net {

// What OpenSSL reports when a digest or the random source fails.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Sha1Digest = std::array<uint8_t, 20>;
using Sha256Digest = std::array<uint8_t, 32>;

// FIPS 180-4 digests of `bytes`; throw CryptoError when OpenSSL cannot compute them.
Sha1Digest Sha1(std::string_view bytes);
Sha256Digest Sha256(std::string_view bytes);

// Hexadecimal digits, two per byte, no separators.
std::string HexUpper(const uint8_t* data, size_t size);
std::string HexLower(const uint8_t* data, size_t size);
template <size_t N>
std::string HexUpper(const std::array<uint8_t, N>& a) { return HexUpper(a.data(), N); }
template <size_t N>
std::string HexLower(const std::array<uint8_t, N>& a) { return HexLower(a.data(), N); }

// `count` bytes from OpenSSL's cryptographically secure generator; throws CryptoError.
std::string RandomBytes(size_t count);

// The same digests computed by our own code, with no library: what a page uses (it has no OpenSSL,
// and the browser's own digests answer only asynchronously). Built everywhere, so the desktop
// tests hold them to OpenSSL's.
namespace portable {
Sha1Digest Sha1(std::string_view bytes);
Sha256Digest Sha256(std::string_view bytes);
}  // namespace portable

}  // namespace sdk::net
