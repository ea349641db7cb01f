// The page's own SHA-1 and SHA-256 sign the gift code as OpenSSL does on the desktop.
#include <gtest/gtest.h>

#include <string>

#include "sdk/net/Digest.h"

namespace net = sdk::net;

TEST(PortableDigest, AgreesWithOpenSslAndTheStandardsVectors) {
  EXPECT_EQ(net::HexLower(net::portable::Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(net::HexLower(net::portable::Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Lengths around the padding's block edges (55, 56, 63, 64 bytes), empty, UTF-8, every byte value.
  std::string all;
  for (int c = 0; c < 256; ++c) all += char(c);
  for (const std::string& text :
       {std::string(), std::string(55, 'a'), std::string(56, 'a'), std::string(63, 'b'), std::string(64, 'c'),
        std::string(1000, 'z'), std::string("1700000000ABCDE兑换码"), all}) {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(net::portable::Sha1(text), net::Sha1(text));
    EXPECT_EQ(net::portable::Sha256(text), net::Sha256(text));
  }
}
