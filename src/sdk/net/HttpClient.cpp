// The desktop client (libcurl); a page has its own, HttpClientWeb.cpp.
#ifndef __EMSCRIPTEN__
#include "sdk/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "engine/Scheduler.h"
#include "engine/platform/SharedLibrary.h"

namespace sdk::net {
namespace {

// The network library (with its TLS, LDAP and Kerberos stack) is opened with the first
// exchange, not by the loader at every start.
struct CurlApi {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  // Variadic, so the compiler does not convert the value to what the option expects: callers must
  // pass the exact type libcurl reads, hence the 1L, long(...) and curl_off_t(...) in Perform.
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;

  void Bind(engine::SharedLibrary& lib) {
    lib.Bind(global_init, "curl_global_init");
    lib.Bind(easy_init, "curl_easy_init");
    lib.Bind(easy_cleanup, "curl_easy_cleanup");
    lib.Bind(easy_setopt, "curl_easy_setopt");
    lib.Bind(easy_perform, "curl_easy_perform");
    lib.Bind(easy_strerror, "curl_easy_strerror");
    lib.Bind(easy_getinfo, "curl_easy_getinfo");
    lib.Bind(slist_append, "curl_slist_append");
    lib.Bind(slist_free_all, "curl_slist_free_all");
    // libcurl's process-wide setup has to come before the first easy handle. It is skipped when
    // the binding failed, as global_init may then not be callable.
    if (lib.ok()) global_init(CURL_GLOBAL_DEFAULT);
  }
};

const CurlApi* Curl(std::string* error) {
  static engine::LazyApi<CurlApi> api("the network library",
                                      {AC_SONAME_CURL, "libcurl.so.4", "libcurl-gnutls.so.4"});
  return api.Get(error);
}

// What the callbacks share with Perform during one transfer. It lives on Perform's stack, which is
// enough because easy_perform returns only when the transfer is over.
struct Exchange {
  HttpResponse response;
  size_t limit = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancel = nullptr;
};

// Called by the library often (about once a second at the least, even while it waits): a
// non-zero answer ends the exchange.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* x = static_cast<Exchange*>(user);
  return x->cancel && x->cancel->load() ? 1 : 0;
}

// Refuses the piece that would pass the limit: with a limit of 10 and 8 bytes held, 2 more are
// taken but 3 are not. libcurl reports the refusal as a plain write error, so tooLarge keeps the
// real reason for Perform.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* x = static_cast<Exchange*>(user);
  size_t n = size * count;
  if (x->response.body.size() + n > x->limit) {
    x->tooLarge = true;
    return 0;  // aborts the transfer
  }
  x->response.body.append(data, n);
  return n;
}

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() of the reverse iterator points just past the last character to keep. A string of blanks
  // is already empty here, and nothing more is erased.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// libcurl hands over one header line per call. The blank line that ends the headers has no colon
// and is ignored; the answer is n in each case, because any other count would abort the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* x = static_cast<Exchange*>(user);
  size_t n = size * count;
  std::string line(data, n);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after an interim 1xx answer, say) starts the headers again.
    x->response.headers.clear();
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, leaving "Not Found"; without a
    // second space the message is empty.
    auto sp1 = line.find(' ');
    auto sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
    x->response.statusMessage = sp2 == std::string::npos ? "" : Trim(line.substr(sp2 + 1));
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    // Splits at the first colon, so the value may contain others. Repeated headers stay separate
    // entries in the order they came.
    x->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return n;
}

}  // namespace

// Blocks the calling thread until the exchange ends. An HTTP error status such as 404 is still a
// response; `failure` is set here only when libcurl itself reports an error. A null `cancel` means
// the exchange cannot be cancelled.
HttpResult HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
  HttpResult result;
  const CurlApi* api = Curl(&result.error);
  if (!api) return result;
  std::unique_ptr<CURL, decltype(api->easy_cleanup)> curl(api->easy_init(), api->easy_cleanup);
  if (!curl) {
    result.error = "the HTTP client could not start";
    return result;
  }
  CURL* h = curl.get();
  Exchange x;
  x.limit = request.maxResponseBytes;
  x.cancel = cancel;
  char errorText[CURL_ERROR_SIZE] = {};

  curl_slist* headers = nullptr;
  for (auto& [k, v] : request.headers) headers = api->slist_append(headers, (k + ": " + v).c_str());
  if (!request.keepAlive) headers = api->slist_append(headers, "Connection: close");
  // A name with nothing after the colon makes libcurl leave out the header it would add by itself.
  headers = api->slist_append(headers, "Expect:");  // no 100-continue round trip
  // libcurl keeps only the pointer to the list, so it must not be freed before easy_perform has
  // returned.
  std::unique_ptr<curl_slist, decltype(api->slist_free_all)> headerList(headers, api->slist_free_all);

  api->easy_setopt(h, CURLOPT_URL, request.url.c_str());
  // Any other scheme fails before connecting and ends as NoConnection.
  api->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  api->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate names the host asked for; the option above checks who issued
  // it.
  api->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) api->easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str());
  api->easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  api->easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method == "POST") {
    api->easy_setopt(h, CURLOPT_POST, 1L);
    // The body is not copied: `request` must stay unchanged until the transfer is over. The size
    // is given explicitly, so the body may contain zero bytes.
    api->easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    api->easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
  }
  api->easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  if (!request.keepAlive) {
    api->easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    api->easy_setopt(h, CURLOPT_FRESH_CONNECT, 1L);
  }
  api->easy_setopt(h, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
  api->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(request.connectTimeoutMs));
  // Keeps libcurl from using signals for its timeouts, which would not suit the worker threads
  // that run this.
  api->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // A redirect is returned to the caller as a 3xx response with its headers.
  api->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  api->easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
  api->easy_setopt(h, CURLOPT_WRITEDATA, &x);
  api->easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
  api->easy_setopt(h, CURLOPT_HEADERDATA, &x);
  api->easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  // Progress calls are off by default; without this line OnProgress would not run and `cancel`
  // would go unnoticed.
  api->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  api->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
  api->easy_setopt(h, CURLOPT_XFERINFODATA, &x);

  CURLcode rc = api->easy_perform(h);
  long requestBytes = 0;
  api->easy_getinfo(h, CURLINFO_REQUEST_SIZE, &requestBytes);
  result.sent = requestBytes > 0;
  if (rc != CURLE_OK) {
    // tooLarge is asked first, since the code that comes with it is only a general write error.
    result.error = x.tooLarge ? "the answer is larger than " + std::to_string(x.limit) + " bytes"
                   : rc == CURLE_ABORTED_BY_CALLBACK
                       ? std::string("cancelled")
                       : std::string(api->easy_strerror(rc)) + (errorText[0] ? std::string(": ") + errorText : "");
    switch (rc) {
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_CONNECT:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CERTPROBLEM:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_UNSUPPORTED_PROTOCOL:
      case CURLE_URL_MALFORMAT:
        result.failure = HttpFailure::NoConnection;
        break;
      case CURLE_OPERATION_TIMEDOUT:
        result.failure = HttpFailure::TimedOut;
        break;
      case CURLE_ABORTED_BY_CALLBACK:
        result.failure = HttpFailure::Cancelled;
        break;
      default:
        result.failure = x.tooLarge ? HttpFailure::TooLarge : HttpFailure::Broken;
        break;
    }
    // Whatever the byte count says, a failed connection counts as not sent.
    if (result.failure == HttpFailure::NoConnection) result.sent = false;
    return result;
  }
  api->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &x.response.status);
  // Reached only on success: after a failure the partial headers and body are dropped.
  result.response = std::move(x.response);
  return result;
}

// --- background exchanges

struct HttpClient::State {
  std::atomic<bool> cancel{false};  // the client goes away: running exchanges end now
  mutable std::mutex mutex;
  mutable std::condition_variable idle;
  std::list<std::thread> threads;
  std::list<std::thread::id> finished;  // threads that ended and wait to be joined
  // Counts exchanges from Send until the worker has posted its result, so a handler may still be
  // waiting to run when this is 0.
  size_t inFlight = 0;
  bool closing = false;

  // A thread cannot join itself, so it leaves its id in `finished` and the next Send collects it.
  // Called with the lock held and returns with it held, but releases it while joining, so state
  // read before the call may have changed.
  void JoinFinished(std::unique_lock<std::mutex>& lock) {
    std::vector<std::thread> done;
    for (auto it = threads.begin(); it != threads.end();) {
      if (std::find(finished.begin(), finished.end(), it->get_id()) != finished.end()) {
        // The id has to go as well: once a thread is joined its id may be given to a new one,
        // which would then be taken for finished while it still runs.
        finished.remove(it->get_id());
        done.push_back(std::move(*it));
        it = threads.erase(it);
      } else {
        ++it;
      }
    }
    lock.unlock();
    for (auto& t : done) t.join();
    lock.lock();
  }
};

HttpClient::HttpClient() : state_(std::make_shared<State>()) {}

HttpClient::~HttpClient() {
  std::list<std::thread> threads;
  {
    // The threads are moved out under the lock and joined without it, because a worker needs the
    // mutex to finish and would otherwise never end. `closing` stops further handlers from being
    // posted, and `cancel` ends the transfers at their next progress call.
    std::lock_guard lock(state_->mutex);
    state_->closing = true;
    state_->cancel = true;
    threads.swap(state_->threads);
  }
  for (auto& t : threads) t.join();
}

void HttpClient::Send(HttpRequest request, Handler handler) {
  std::unique_lock lock(state_->mutex);
  state_->JoinFinished(lock);
  // Counted before the thread starts, so a WaitIdle right after Send already waits for it. The
  // lock is held until the thread is in the list, so a quick worker cannot report itself finished
  // before it can be found there.
  ++state_->inFlight;
  std::weak_ptr<State> weak = state_;
  // The flag lives as long as the thread: the client may be gone before the exchange ends.
  std::shared_ptr<const std::atomic<bool>> cancel(state_, &state_->cancel);
  state_->threads.emplace_back([weak, cancel, request = std::move(request), handler = std::move(handler)]() mutable {
    HttpResult result = Perform(request, cancel.get());
    auto state = weak.lock();
    if (!state) return;
    std::lock_guard lock(state->mutex);
    if (!state->closing) {
      // The client may be gone by the time the main thread gets to the handler.
      std::weak_ptr<State> alive = state;
      engine::MainThread::Post([alive, handler = std::move(handler), result = std::move(result)] {
        if (alive.lock() && handler) handler(result);
      });
    }
    state->finished.push_back(std::this_thread::get_id());
    --state->inFlight;
    state->idle.notify_all();
  });
}

size_t HttpClient::inFlight() const {
  std::lock_guard lock(state_->mutex);
  return state_->inFlight;
}

bool HttpClient::WaitIdle(std::chrono::milliseconds limit) const {
  std::unique_lock lock(state_->mutex);
  // True means that the exchanges ended within the limit, not that their handlers ran: those are
  // queued for the main thread.
  return state_->idle.wait_for(lock, limit, [&] { return state_->inFlight == 0; });
}

}  // namespace sdk::net
#endif
