// In a page the exchange goes through the browser's Fetch API: started on the main thread, it
// never blocks a frame, and its end comes back between frames; the handler runs in a later frame,
// as on the desktop. The same rules hold as for the desktop client: https only, redirects not
// followed, the whole exchange within its time-out, the answer read only up to its size limit (a
// longer one is cut off while it streams in), and a client that goes away cancels what is running
// and drops the handlers. The browser keeps its own connections and certificates (the request's
// keep-alive, connect time-out and certificate file have no say here) and does not tell a refused
// connection from a dropped one: an exchange that fails before any answer came counts as one that
// never went out, as the desktop's failed connection does.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/Scheduler.h"
#include "sdk/net/HttpClient.h"

namespace sdk::net {

namespace {

// What the page's answers need of a client: whether it is still there and what it runs.
struct Client {
  std::vector<int> running;  // the exchanges this client started
  bool closing = false;
};

struct Waiting {
  std::weak_ptr<Client> client;
  HttpClient::Handler handler;
};
std::map<int, Waiting>& Exchanges() {
  static std::map<int, Waiting> exchanges;
  return exchanges;
}
int g_nextExchange = 1;

// Kinds of end, as ac_http_done gets them.
enum Kind { kAnswered = 0, kNoConnection, kTimedOut, kTooLarge, kCancelled, kBroken };

EM_JS(void, ac_http_start,
      (int id, const char* method, const char* url, const char* headers, const char* body, int bodySize,
       int timeoutMs, double maxBytes),
      {
        var abort = new AbortController();
        var ended = null;  // why the exchange was stopped from here: 'timeout', 'cancel', 'large'
        var answered = false;
        var timer = setTimeout(function() {
          ended = 'timeout';
          abort.abort();
        }, timeoutMs);
        var exchanges = Module.acHttp || (Module.acHttp = {});
        exchanges[id] = function() {
          ended = 'cancel';
          abort.abort();
        };
        function done(kind, status, statusText, headerText, chunks, size, why) {
          clearTimeout(timer);
          delete exchanges[id];
          var ptr = size ? _malloc(size) : 0;
          var at = 0;
          for (var i = 0; i < chunks.length; ++i) {
            HEAPU8.set(chunks[i], ptr + at);
            at += chunks[i].length;
          }
          Module.ccall('ac_http_done', null, [ 'number', 'number', 'number', 'string', 'string', 'number', 'number', 'string' ],
                       [ id, kind, status, statusText, headerText, ptr, size, why ]);
        }
        var init = {
          method : UTF8ToString(method),
          headers : JSON.parse(UTF8ToString(headers)),
          redirect : 'manual',
          cache : 'no-store',
          credentials : 'omit',
          signal : abort.signal
        };
        if (bodySize > 0) init.body = HEAPU8.slice(body, body + bodySize);
        var chunks = [], size = 0, status = 0, statusText = "", headerText = "";
        function failed(err) {
          var why = String(err && err.message ? err.message : err);
          if (ended === 'timeout') done(2, 0, "", "", [], 0, 'the answer did not come within ' + timeoutMs + ' ms');
          else if (ended === 'cancel') done(4, 0, "", "", [], 0, 'cancelled');
          else if (ended === 'large') done(3, 0, "", "", [], 0, 'the answer is larger than ' + maxBytes + ' bytes');
          else if (answered) done(5, 0, "", "", [], 0, 'the connection failed on the way: ' + why);
          else done(1, 0, "", "", [], 0, 'no connection: ' + why);
        }
        try {
          fetch(UTF8ToString(url), init).then(function(response) {
            answered = true;
            if (response.type === 'opaqueredirect') {
              done(5, 0, "", "", [], 0, 'the server answered with a redirect, which is not followed');
              return;
            }
            status = response.status;
            statusText = response.statusText || "";
            response.headers.forEach(function(value, name) { headerText += name + ': ' + value + '\n'; });
            var declared = Number(response.headers.get('content-length'));
            if (declared > maxBytes) {
              ended = 'large';
              abort.abort();
              failed('too large');
              return;
            }
            if (!response.body) {
              done(0, status, statusText, headerText, [], 0, "");
              return;
            }
            var reader = response.body.getReader();
            function more() {
              return reader.read().then(function(part) {
                if (part.done) {
                  done(0, status, statusText, headerText, chunks, size, "");
                  return;
                }
                size += part.value.length;
                if (size > maxBytes) {
                  ended = 'large';
                  abort.abort();
                  failed('too large');
                  return;
                }
                chunks.push(part.value);
                return more();
              });
            }
            return more();
          }).catch(failed);
        } catch (err) {
          failed(err);
        }
      });

EM_JS(void, ac_http_cancel, (int id), {
  var exchanges = Module.acHttp;
  if (exchanges && exchanges[id]) exchanges[id]();
});

}  // namespace

struct HttpClient::State {
  std::shared_ptr<Client> client = std::make_shared<Client>();
};

HttpResult HttpClient::Perform(const HttpRequest&, const std::atomic<bool>*) {
  HttpResult result;
  result.failure = HttpFailure::NoConnection;
  result.error = "a page cannot wait for an answer: the exchange goes through HttpClient::Send";
  return result;
}

HttpClient::HttpClient() : state_(std::make_shared<State>()) {}

HttpClient::~HttpClient() {
  Client& c = *state_->client;
  c.closing = true;
  for (int id : c.running) {
    Exchanges().erase(id);
    ac_http_cancel(id);
  }
}

void HttpClient::Send(HttpRequest request, Handler handler) {
  const int id = g_nextExchange++;
  Exchanges()[id] = {state_->client, std::move(handler)};
  state_->client->running.push_back(id);
  if (request.url.rfind("https://", 0) != 0) {
    // Only https, as on the desktop; told in a later frame like any other end.
    EM_ASM({ setTimeout(function() { Module.ccall('ac_http_done', null, [ 'number', 'number', 'number', 'string', 'string', 'number', 'number', 'string' ], [ $0, 1, 0, "", "", 0, 0, 'only https addresses are allowed' ]); }, 0); }, id);
    return;
  }
  nlohmann::json headers = nlohmann::json::object();
  for (auto& [k, v] : request.headers) headers[k] = v;
  const std::string headerText = headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  ac_http_start(id, request.method.c_str(), request.url.c_str(), headerText.c_str(), request.body.data(),
                int(request.body.size()), request.timeoutMs, double(request.maxResponseBytes));
}

size_t HttpClient::inFlight() const { return state_->client->running.size(); }

// A page's main thread cannot wait: the answer comes only once the frame has returned.
bool HttpClient::WaitIdle(std::chrono::milliseconds) const { return inFlight() == 0; }

}  // namespace sdk::net

extern "C" EMSCRIPTEN_KEEPALIVE void ac_http_done(int id, int kind, int status, const char* statusText,
                                                  const char* headerText, char* body, int bodySize,
                                                  const char* why) {
  using namespace sdk::net;
  std::string bytes(body ? body : "", body ? size_t(bodySize) : 0);
  free(body);
  auto it = Exchanges().find(id);
  if (it == Exchanges().end()) return;  // its client went away
  Waiting waiting = std::move(it->second);
  Exchanges().erase(it);
  auto client = waiting.client.lock();
  if (!client || client->closing) return;
  std::erase(client->running, id);

  HttpResult result;
  if (kind == kAnswered) {
    HttpResponse response;
    response.status = status;
    response.statusMessage = statusText ? statusText : "";
    response.body = std::move(bytes);
    std::string text = headerText ? headerText : "";
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (auto colon = line.find(": "); colon != std::string::npos)
        response.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
      at = end + 1;
    }
    result.response = std::move(response);
    result.sent = true;
  } else {
    result.error = why ? why : "";
    result.failure = kind == kNoConnection ? HttpFailure::NoConnection
                     : kind == kTimedOut   ? HttpFailure::TimedOut
                     : kind == kTooLarge   ? HttpFailure::TooLarge
                     : kind == kCancelled  ? HttpFailure::Cancelled
                                           : HttpFailure::Broken;
    result.sent = kind != kNoConnection;
  }
  std::weak_ptr<Client> alive = client;
  engine::MainThread::Post([alive, handler = std::move(waiting.handler), result = std::move(result)] {
    if (alive.lock() && handler) handler(result);
  });
}
#endif
