// The gift-code request end to end: a local HTTPS server on 127.0.0.1 with a certificate made
// here checks what the game sends and answers in every way the handler has to survive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/settings/Settings.h"
#include "platform/PlatformFixture.h"

namespace {
using namespace platform_test;
using ::testing::ElementsAre;

// Used both for the server's route and for the address the game is configured with; the two must
// stay the same or the request never reaches Serve.
constexpr const char* kPath = "/v1.0/cdk/game/submit-send";
constexpr int64_t kT = 639171522050000000;  // the time the test fixes: 2026-06-15 20:30:05

// A self-signed certificate for IP address 127.0.0.1 and its key.
struct Certificate {
  // Key and certificate belong to this struct and are freed in its destructor.
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  std::string pem;

  Certificate() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    // The stored number is one less than the version: 2 means X.509 version 3, which the
    // extensions below require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago, so a small clock difference does not make it "not yet valid", until
    // an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("gift test"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Names the certificate as both issuer and subject, because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // A client connecting to an IP address compares it with the IP entry here, not with the common
    // name. CA:TRUE and keyCertSign let the same certificate serve as the authority in the game's
    // certificate file.
    const std::pair<int, const char*> exts[] = {{NID_subject_alt_name, "IP:127.0.0.1"},
                                                {NID_basic_constraints, "critical,CA:TRUE"},
                                                {NID_key_usage, "critical,keyCertSign,digitalSignature"}};
    for (auto [nid, value] : exts) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(cert, ext, -1);
      // X509_add_ext stores a copy, so the extension made here still has to be freed.
      X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers everything set above; a later change would
    // invalidate it.
    X509_sign(cert, key, EVP_sha256());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    // The pointer leads into the BIO's own buffer, which has no terminator and goes away with
    // BIO_free, so the text is copied by length first.
    pem.assign(data, size_t(n));
    BIO_free(bio);
  }
  ~Certificate() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

// The server's own SHA-1, as the campaign service would check the signature.
std::string ServerSha1(const std::string& s) {
  unsigned char d[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(s.data()), s.size(), d);
  char hex[2 * SHA_DIGEST_LENGTH + 1];
  // Each call writes two digits and a terminator, and the next pair overwrites that terminator. 20
  // bytes give 40 digits, with the last terminator in the extra place of hex. The digits are upper
  // case, and signatures are compared as text, so the case counts.
  for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02X", d[i]);
  return hex;
}

// Chooses what Serve replies. The request is checked in the same way whichever answer is set.
enum class Answer { Success, Refused, Empty, NotJson, Dropped, BadRequest, ServerError, Huge };

struct HttpsGift : GatewayFixture {
  Certificate certificate;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread serverThread;
  int port = 0;
  std::filesystem::path caFile;
  std::string expectedCode, expectedUser;

  // Guards answer, problems and requests, which the test and the server's threads both touch. The
  // flags below are atomic instead, because Serve reads them before it takes the lock.
  std::mutex mutex;
  Answer answer = Answer::Success;
  std::vector<std::string> problems;  // what the server found wrong with a request
  int requests = 0;
  // A slow server: each request waits (without answering) until released or 8 s have passed.
  std::atomic<bool> slow{false}, release{false};
  std::atomic<int> arrived{0};

  void SetUp() override {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    caFile =
        std::filesystem::temp_directory_path() / ("adcollector-ca-" + std::to_string(::getpid()) + ".pem");
    std::ofstream(caFile) << certificate.pem;
    server = std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key);
    ASSERT_TRUE(server->is_valid());
    server->Post(kPath, [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    // The port is taken before the listening thread starts, because Start needs its number for the
    // address it gives the game.
    port = server->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    serverThread = std::thread([this] { server->listen_after_bind(); });
    Start(caFile.string(), "127.0.0.1");
  }
  // Kept apart from SetUp so that a test can boot the game again with another certificate file or
  // host name against the same server.
  void Start(const std::string& ca, const std::string& host) {
    Boot({{"platform.gift_url", "https://" + host + ":" + std::to_string(port) + kPath},
          {"platform.campaign_url", "https://campaign.test"},
          {"platform.ca_file", ca},
          {"platform.http_timeout_ms", "5000"}});
    // With a fixed clock the server can work out the signature for itself from the same time.
    m->SetLocalClock([] { return kT; });
    LoginAs("Quinn");
    expectedUser = m->tapData->openid;
  }
  void TearDown() override {
    // The order matters: release lets a held request finish, resetting the game then waits for its
    // exchanges, and only after that is the server stopped and its thread joined. Without the
    // release, a held request could keep its server thread for up to 8 seconds.
    release = true;
    game.reset();  // waits for the game's exchanges
    server->stop();
    if (serverThread.joinable()) serverThread.join();
    std::filesystem::remove(caFile);
  }

  // Takes no lock itself: the caller must already hold the mutex, as Serve does. Locking again
  // here would block, since std::mutex is not recursive.
  void Problem(const std::string& p) { problems.push_back(p); }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    // Counted before the wait, while requests is counted after it, so a test can see that a
    // request has arrived though it is still held.
    ++arrived;
    // 800 steps of 10 ms make the 8 seconds. The lock is taken only afterwards, so that a held
    // request does not keep the test from the shared fields.
    for (int i = 0; slow && !release && i < 800; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard lock(mutex);
    ++requests;
    if (req.method != "POST") Problem("method " + req.method);
    if (req.get_header_value("Content-Type") != "application/json")
      Problem("content type " + req.get_header_value("Content-Type"));
    if (req.get_header_value("Connection") != "close") Problem("keep-alive asked for");
    // The ordered variant keeps the keys as they stand in the text, which the order check below
    // relies on. With exceptions turned off, unreadable text gives a value that is not an object
    // and is recorded as a problem.
    auto body = nlohmann::ordered_json::parse(req.body, nullptr, false);
    if (!body.is_object()) {
      Problem("body is not a JSON object: " + req.body);
    } else {
      std::vector<std::string> keys;
      for (auto& [k, v] : body.items()) {
        keys.push_back(k);
        if (!v.is_string()) Problem(k + " is not a text");
      }
      if (keys != std::vector<std::string>{"client_id", "gift_code", "character_id", "nonce_str", "sign",
                                           "timestamp"})
        Problem("keys out of order: " + req.body);
      if (body.value("client_id", "") != kClientId) Problem("client id");
      if (body.value("gift_code", "") != expectedCode) Problem("gift code " + body.value("gift_code", ""));
      if (body.value("character_id", "") != expectedUser) Problem("character id");
      // The default "?" makes a missing timestamp a problem too: the key has to be there, with an
      // empty text.
      if (body.value("timestamp", "?") != "") Problem("timestamp is not empty");
      std::string nonce = body.value("nonce_str", "");
      if (nonce.size() != 5) Problem("nonce " + nonce);
      // The signature covers the time as decimal digits, then the nonce, then the client id, with
      // nothing in between. The time itself does not travel in the body, so the server uses the
      // fixed one.
      std::string own = ServerSha1(std::to_string(kT) + nonce + body.value("client_id", ""));
      if (body.value("sign", "") != own) Problem("signature " + body.value("sign", "") + " is not " + own);
    }
    switch (answer) {
      case Answer::Success:
        res.set_content(
            R"({"activity_id":"act-7","nonce_str":"XYZ12","timestamp":"1781555405","content":"恭喜获得 100 金币","sign":"ABCDEF0123","success":true})",
            "application/json");
        break;
      case Answer::Refused:
        res.set_content(R"({"success":false,"content":"兑换码已使用"})", "application/json");
        break;
      case Answer::Empty:
        res.set_content("", "application/json");
        break;
      case Answer::NotJson:
        res.set_content("{\"success\": tru", "application/json");
        break;
      case Answer::BadRequest:
        res.status = 400;
        res.set_content("{\"success\":false}\n\nfake line", "application/json");
        break;
      case Answer::ServerError:
        // An error page whose body claims the opposite.
        res.status = 500;
        res.set_content(R"({"success":true,"content":"恭喜获得 100 金币"})", "application/json");
        break;
      case Answer::Huge:
        // 2 << 20 is 2,097,152 characters of filler: well-formed JSON that is refused for its size
        // alone.
        res.set_content(R"({"success":true,"content":")" + std::string(2 << 20, 'x') + "\"}", "application/json");
        break;
      case Answer::Dropped:
        // Promises a body, then closes the connection without sending it.
        res.set_content_provider(64, "application/json",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        break;
    }
  }

  // Sends `code` as the gift-code control would and returns the lines logged after the request's.
  std::vector<std::string> Send(const std::string& code, Answer a) {
    {
      // The lock ends with this block. Held any longer, it would stop Serve from answering while
      // WaitIdle waits for that answer.
      std::lock_guard lock(mutex);
      answer = a;
    }
    MarkLog();
    m->SendKeyCode(code);
    EXPECT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
    // The exchange runs beside the game, but its handler runs in a frame, so its lines appear only
    // after these.
    game->Frames(2);
    auto lines = NewLines();
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
      EXPECT_EQ(lines[0].rfind("http send postUrl : https://127.0.0.1:" + std::to_string(port) + kPath, 0),
                0u)
          << lines[0];
      // The request's own line is compared by its beginning and then removed; what is left is what
      // the answer caused.
      lines.erase(lines.begin());
    }
    return lines;
  }
};

TEST_F(HttpsGift, EveryAnswerReachesTheHandlerWithItsLoggedResult) {
  // The first send puts blanks and a tab around the code while the server expects the bare one, so
  // a missing trim would show up among the problems.
  expectedCode = "SUMMER-2026";
  const std::string recv = " msg => 有回复了  回复方法", ok = " msg => Message OK 回复方法";

  EXPECT_THAT(
      Send("  SUMMER-2026\t", Answer::Success),
      ElementsAre(
          recv, ok,
          " msg => json: {\"activity_id\":\"act-7\",\"nonce_str\":\"XYZ12\",\"timestamp\":\"1781555405\","
          "\"content\":\"恭喜获得 100 金币\",\"sign\":\"ABCDEF0123\",\"success\":true}  回复方法",
          " msg => success : True timestamp : 1781555405 sign : ABCDEF0123 nonce_str : XYZ12 "
          "activity_id :  act-7 content :  恭喜获得 100 金币 回复方法"));

  EXPECT_THAT(
      Send("SUMMER-2026", Answer::Refused),
      ElementsAre(recv, ok, " msg => json: {\"success\":false,\"content\":\"兑换码已使用\"}  回复方法"));

  auto empty = Send("SUMMER-2026", Answer::Empty);
  ASSERT_EQ(empty.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(empty.begin(), empty.begin() + 3),
              ElementsAre(recv, ok, " msg => json:   回复方法"));
  // Only the beginning is compared, because what follows is the reason given for the parse
  // failure.
  EXPECT_EQ(empty[3].rfind("礼包码回复无法解析", 0), 0u) << empty[3];

  auto broken = Send("SUMMER-2026", Answer::NotJson);
  ASSERT_EQ(broken.size(), 4u);
  EXPECT_EQ(broken[2], " msg => json: {\"success\": tru  回复方法");
  EXPECT_EQ(broken[3].rfind("礼包码回复无法解析", 0), 0u) << broken[3];

  // The answer's own text cannot start a line of its own in the log.
  EXPECT_THAT(Send("SUMMER-2026", Answer::BadRequest),
              ElementsAre(recv, " msg => Message Bad Request 回复方法",
                          " msg => json: {\"success\":false}\\n\\nfake line  回复方法",
                          "礼包码请求失败：HTTP 400 Bad Request"));
  // Only a 2xx answer counts: a 500 whose body says success is a failure.
  EXPECT_THAT(Send("SUMMER-2026", Answer::ServerError),
              ElementsAre(recv, " msg => Message Internal Server Error 回复方法",
                          " msg => json: {\"success\":true,\"content\":\"恭喜获得 100 金币\"}  回复方法",
                          "礼包码请求失败：HTTP 500 Internal Server Error"));

  auto dropped = Send("SUMMER-2026", Answer::Dropped);
  // With no usable answer the reason is logged first, then the handler runs as for an answer but
  // finds a null response.
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_EQ(dropped[0].rfind("礼包码请求没有得到回复：", 0), 0u) << dropped[0];
  EXPECT_EQ(dropped[1], recv);
  EXPECT_EQ(dropped[2], " msg => response == null  回复方法");

  std::lock_guard lock(mutex);
  // Seven sends and seven requests: nothing is sent again, not even after the dropped connection.
  EXPECT_EQ(requests, 7);
  // What the server's threads noted is asserted here, on the test's own thread.
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_F(HttpsGift, AServerWhoseCertificateIsNotTrustedGetsNothing) {
  // The system's certificates do not vouch for the test's own.
  Start("", "127.0.0.1");
  expectedCode = "X";
  auto lines = Send("X", Answer::Success);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("SSL"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[2], " msg => response == null  回复方法");
  std::lock_guard lock(mutex);
  // The connection fails during the TLS handshake, before any HTTP is sent, so the code never
  // reaches Serve.
  EXPECT_EQ(requests, 0);
}

TEST_F(HttpsGift, AHostNameTheCertificateDoesNotNameGetsNothing) {
  // The name leads to the same server and the certificate file is accepted, which leaves the host
  // name as the one thing that does not match.
  Start(caFile.string(), "localhost");
  MarkLog();
  m->SendKeyCode("X");
  ASSERT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
  game->Frames(2);
  EXPECT_TRUE(game->LogContains(" msg => response == null  回复方法"));
  std::lock_guard lock(mutex);
  EXPECT_EQ(requests, 0);
}

TEST_F(HttpsGift, GoingAwayWithARequestInFlightDropsItsHandler) {
  expectedCode = "LATE";
  {
    std::lock_guard lock(mutex);
    answer = Answer::Success;
  }
  MarkLog();
  m->SendKeyCode("LATE");
  game.reset();  // the scene ends: the exchange finishes, its handler never runs
  // The log is still readable with the game gone. The handler logs this text with an answer and
  // without one, so its absence shows that the handler did not run.
  EXPECT_TRUE(std::none_of(engine::Log::Lines().begin(), engine::Log::Lines().end(),
                           [](auto& l) { return l.text.find("有回复了") != std::string::npos; }));
}

// Sends `code` as the settings screen does and returns what the player is told once it is answered.
std::pair<bool, std::string> Told(HttpsGift& t, const std::string& code) {
  // Stays empty until the callback runs, which tells "never called" from "called with an empty
  // message".
  std::optional<std::pair<bool, std::string>> told;
  // The callback writes to a local of this function, so the wait and the frames below have to
  // deliver it before the return.
  t.m->SendKeyCode(code, [&](bool success, const std::string& message) { told.emplace(success, message); });
  EXPECT_TRUE(t.m->http().WaitIdle(std::chrono::seconds(15)));
  t.game->Frames(2);
  EXPECT_TRUE(told.has_value());
  return told.value_or(std::pair<bool, std::string>{});
}

// The player hears what became of the code: not sent, sent but not answered in time, or answered
// in a way that cannot be read. Only the first is "not delivered".
TEST_F(HttpsGift, ThePlayerIsToldWhatBecameOfTheCode) {
  expectedCode = "CODE";
  struct Case {
    const char* name;
    Answer answer;
    bool slowServer;
    bool nobodyListens;
    std::string told;
  };
  const Case cases[] = {
      {"an answer", Answer::Success, false, false, "恭喜获得 100 金币"},
      {"no answer in time", Answer::Success, true, false, "服务器没有及时答复"},
      {"an answer past the size bound", Answer::Huge, false, false, "服务器的答复无法读取"},
      {"a garbled answer", Answer::NotJson, false, false, "服务器的答复无法读取"},
      {"an answer cut off", Answer::Dropped, false, false, "服务器的答复无法读取"},
      {"nobody listening", Answer::Success, false, true, "网络连接失败，兑换码没有送达"},
  };
  // One second, far below the 8 that a slow server holds a request, so that case ends by time-out.
  ASSERT_TRUE(engine::Settings::Override("platform.http_timeout_ms", "1000"));
  // Remembered because the last case points postUrl elsewhere; each round sets it afresh.
  const std::string url = m->postUrl;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(mutex);
      answer = c.answer;
    }
    // Clearing this for the next case also frees the request still held from the timed-out one,
    // since Serve checks the flag on each step of its wait.
    slow = c.slowServer;
    // A port just closed again: nothing answers there.
    m->postUrl = c.nobodyListens ? "https://127.0.0.1:1" + std::string(kPath) : url;
    EXPECT_EQ(Told(*this, "CODE").second, c.told);
  }
  engine::Settings::ClearOverrides();
}

// 300 taps while a request runs send one request; the others are told to wait.
TEST_F(HttpsGift, OneCodeIsOnItsWayAtATime) {
  expectedCode = "TAP";
  slow = true;
  int waitToldCount = 0;
  // The first call goes out and is held by the server; the other 299 are answered inside the call
  // itself, which is why the count is right before any frame has run. The first callback comes
  // later with a different message and does not add to it.
  for (int i = 0; i < 300; ++i)
    m->SendKeyCode("TAP", [&](bool, const std::string& message) {
      waitToldCount += message == "上一个兑换码还在兑换中，请稍候";
    });
  EXPECT_TRUE(m->giftCodeBusy());
  EXPECT_EQ(waitToldCount, 299);
  EXPECT_EQ(m->http().inFlight(), 1u);
  // Lets the held request through within the game's 5-second time-out.
  release = true;
  ASSERT_TRUE(m->http().WaitIdle(std::chrono::seconds(10)));
  game->Frames(2);
  EXPECT_FALSE(m->giftCodeBusy());
  EXPECT_EQ(arrived.load(), 1);
  // Once answered, the next code goes out.
  slow = false;
  EXPECT_EQ(Told(*this, "TAP").second, "恭喜获得 100 金币");
  // One request for the 300 taps and one for the code after them.
  EXPECT_EQ(arrived.load(), 2);
}

// Quitting with a request the server sits on ends at once, not at the request's time-out.
TEST_F(HttpsGift, QuittingCancelsARequestInFlight) {
  expectedCode = "LATE";
  slow = true;
  // With a minute's time-out and a server that holds for 8 seconds, an end within 3 seconds can
  // come only from the request being cancelled.
  ASSERT_TRUE(engine::Settings::Override("platform.http_timeout_ms", "60000"));
  m->SendKeyCode("LATE");
  // Waits up to 5 seconds for the server to have the request; quitting earlier might happen before
  // it was on its way.
  for (int i = 0; i < 500 && arrived == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(arrived.load(), 1);
  // A steady clock, so a change of the system time cannot distort the measurement.
  auto start = std::chrono::steady_clock::now();
  game.reset();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 3.0);
  engine::Settings::ClearOverrides();
}

}  // namespace
