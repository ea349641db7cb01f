#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "POST";
  std::string url;  // https only
  HttpHeaders headers;
  std::string body;
  bool keepAlive = false;        // false: "Connection: close", the connection is never reused
  int timeoutMs = 10000;         // the whole exchange
  int connectTimeoutMs = 5000;
  std::string caFile;            // certificates to trust instead of the system's (tests)
  size_t maxResponseBytes = 1 << 20;
};

struct HttpResponse {
  long status = 0;
  std::string statusMessage;  // the reason phrase of the status line, "OK"
  HttpHeaders headers;
  std::string body;
};

// Why an exchange ended without a response.
enum class HttpFailure {
  None,
  NoConnection,  // no connection could be made (name, refusal, TLS): the request never went out
  TimedOut,      // the time-out passed
  TooLarge,      // the answer was larger than the request allowed
  Cancelled,     // the client went away (the game quits) with the exchange still running
  Broken,        // the connection failed on the way (closed mid-answer, a garbled answer)
};

// The end of one exchange: a response, or no response and what went wrong on the way.
struct HttpResult {
  std::optional<HttpResponse> response;
  std::string error;
  HttpFailure failure = HttpFailure::None;
  bool sent = false;  // the request went out to the server (it may have acted on it)
};

// HTTPS through libcurl with the peer's certificate and host name always verified. Each
// exchange runs on a thread of its own; its handler runs on the main thread in a later frame.
// Destroying the client cancels the exchanges still running (they end within about a second,
// whatever their time-out), waits for their threads and drops their handlers.
class HttpClient {
 public:
  using Handler = std::function<void(const HttpResult&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Send(HttpRequest request, Handler handler);
  // Exchanges whose handler has not been handed to the main thread yet.
  size_t inFlight() const;
  // Blocks until no exchange is in flight or `limit` has passed; true when none is.
  bool WaitIdle(std::chrono::milliseconds limit) const;

  // The exchange itself, on the calling thread; it ends early once `cancel` turns true.
  static HttpResult Perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace sdk::net
