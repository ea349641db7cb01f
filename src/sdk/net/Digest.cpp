#include "sdk/net/Digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace sdk::net {
namespace {

std::string OpenSslError(const char* what) {
  unsigned long e = ERR_get_error();
  char buf[256] = {};
  if (e) ERR_error_string_n(e, buf, sizeof buf);
  ERR_clear_error();
  return std::string(what) + (e ? std::string(": ") + buf : std::string());
}

template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* md, std::string_view bytes, const char* name) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::array<uint8_t, N> out{};
  unsigned int len = 0;
  if (!ctx || !md || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 || len != N)
    throw CryptoError(OpenSslError(name));
  return out;
}

std::string Hex(const uint8_t* data, size_t size, const char* digits) {
  std::string s;
  s.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    s += digits[data[i] >> 4];
    s += digits[data[i] & 15];
  }
  return s;
}

}  // namespace

Sha1Digest Sha1(std::string_view bytes) { return Digest<20>(EVP_sha1(), bytes, "SHA-1 failed"); }
Sha256Digest Sha256(std::string_view bytes) { return Digest<32>(EVP_sha256(), bytes, "SHA-256 failed"); }

std::string HexUpper(const uint8_t* data, size_t size) { return Hex(data, size, "0123456789ABCDEF"); }
std::string HexLower(const uint8_t* data, size_t size) { return Hex(data, size, "0123456789abcdef"); }

std::string RandomBytes(size_t count) {
  std::string out(count, '\0');
  if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(count)) != 1)
    throw CryptoError(OpenSslError("random bytes unavailable"));
  return out;
}

}  // namespace sdk::net
