// The desktop digests (OpenSSL); a page has its own, DigestWeb.cpp.
#ifndef __EMSCRIPTEN__
#include "sdk/net/Digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/platform/SharedLibrary.h"

namespace sdk::net {
namespace {

// OpenSSL's libcrypto is opened by the first digest (a login, a gift code) rather than by the
// loader before `main`: binding its four thousand symbols took some 2 ms of every start.
struct CryptoApi {
  decltype(&::ERR_get_error) ERR_get_error;
  decltype(&::ERR_error_string_n) ERR_error_string_n;
  decltype(&::ERR_clear_error) ERR_clear_error;
  decltype(&::EVP_MD_CTX_new) EVP_MD_CTX_new;
  decltype(&::EVP_MD_CTX_free) EVP_MD_CTX_free;
  decltype(&::EVP_DigestInit_ex) EVP_DigestInit_ex;
  decltype(&::EVP_DigestUpdate) EVP_DigestUpdate;
  decltype(&::EVP_DigestFinal_ex) EVP_DigestFinal_ex;
  decltype(&::EVP_sha1) EVP_sha1;
  decltype(&::EVP_sha256) EVP_sha256;
  decltype(&::RAND_bytes) RAND_bytes;

  void Bind(engine::SharedLibrary& lib) {
    lib.Bind(ERR_get_error, "ERR_get_error");
    lib.Bind(ERR_error_string_n, "ERR_error_string_n");
    lib.Bind(ERR_clear_error, "ERR_clear_error");
    lib.Bind(EVP_MD_CTX_new, "EVP_MD_CTX_new");
    lib.Bind(EVP_MD_CTX_free, "EVP_MD_CTX_free");
    lib.Bind(EVP_DigestInit_ex, "EVP_DigestInit_ex");
    lib.Bind(EVP_DigestUpdate, "EVP_DigestUpdate");
    lib.Bind(EVP_DigestFinal_ex, "EVP_DigestFinal_ex");
    lib.Bind(EVP_sha1, "EVP_sha1");
    lib.Bind(EVP_sha256, "EVP_sha256");
    lib.Bind(RAND_bytes, "RAND_bytes");
  }
};

engine::LazyApi<CryptoApi> g_crypto("the digest library", {AC_SONAME_CRYPTO, "libcrypto.so.3"});

// The library, or a CryptoError saying why it is missing.
const CryptoApi& Crypto() {
  std::string why;
  const CryptoApi* api = g_crypto.Get(&why);
  if (!api) throw CryptoError(why);
  return *api;
}

// Takes the oldest entry of OpenSSL's error queue and clears the rest, so that a later failure
// does not report leftovers of this one. With an empty queue the result is `what` alone, without a
// colon.
std::string OpenSslError(const CryptoApi& c, const char* what) {
  unsigned long e = c.ERR_get_error();
  char buf[256] = {};
  if (e) c.ERR_error_string_n(e, buf, sizeof buf);
  c.ERR_clear_error();
  return std::string(what) + (e ? std::string(": ") + buf : std::string());
}

// `kind` names a member of CryptoApi rather than a function, because the pointer has a value only
// once Crypto() has opened the library. N must be the digest's own size (20 for SHA-1, 32 for
// SHA-256): the final step writes that many bytes into `out`.
template <size_t N>
std::array<uint8_t, N> Digest(decltype(&::EVP_sha1) CryptoApi::*kind, std::string_view bytes,
                              const char* name) {
  const CryptoApi& c = Crypto();
  const EVP_MD* md = (c.*kind)();
  // The context is freed by the library's own function on each way out, the throw included; a null
  // context is never passed to it.
  std::unique_ptr<EVP_MD_CTX, decltype(c.EVP_MD_CTX_free)> ctx(c.EVP_MD_CTX_new(), c.EVP_MD_CTX_free);
  std::array<uint8_t, N> out{};
  unsigned int len = 0;
  // The steps run left to right and stop at the first that fails, so a null context or digest
  // never reaches OpenSSL. Each call answers 1 for success.
  if (!ctx || !md || c.EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
      c.EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      c.EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 || len != N)
    throw CryptoError(OpenSslError(c, name));
  return out;
}

}  // namespace

Sha1Digest Sha1(std::string_view bytes) { return Digest<20>(&CryptoApi::EVP_sha1, bytes, "SHA-1 failed"); }
Sha256Digest Sha256(std::string_view bytes) {
  return Digest<32>(&CryptoApi::EVP_sha256, bytes, "SHA-256 failed");
}

std::string RandomBytes(size_t count) {
  std::string out(count, '\0');
  // Nothing to fill, so an empty request succeeds even where the library cannot be opened.
  if (!count) return out;
  const CryptoApi& c = Crypto();
  // Only 1 means success; a failure may be 0 or -1, so testing for non-zero would let -1 through.
  if (c.RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(count)) != 1)
    throw CryptoError(OpenSslError(c, "random bytes unavailable"));
  return out;
}

}  // namespace sdk::net
#endif
