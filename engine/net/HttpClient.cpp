/*
 * A post travels as an owned Transfer: start() puts it in `running`, collect() moves it to
 * `finished` when curl reports its end, and poll() swaps `finished` out and calls the completions.
 * A request that cannot start goes straight to `finished`, so its failure reaches the caller the
 * same way. Nothing here locks this shared state, so the calls on one client belong on one thread.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/io/Log.h"

namespace engine {

namespace {

// curl holds raw pointers to this object, its body and its error buffer, so it must stay at one
// heap address; only the owning unique_ptr moves between containers.
struct Transfer {
  int id = 0;
  CURL* easy = nullptr;
  std::string requestBody;  // curl reads the body from here while the transfer runs
  HttpResponse response;
  HttpClient::Completion done;
  char errorText[CURL_ERROR_SIZE] = {};
};

// curl may deliver a body in several pieces, so each is appended. Returning a count other than the
// one offered would make curl abort the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->response.body.append(data, size * count);
  return size * count;
}

// Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found" -> "Not Found").
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    std::string reason;
    const size_t first = line.find(' ');
    // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13. Without
    // a second space the reason becomes empty.
    const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (second != std::string::npos) {
      reason = line.substr(second + 1);
      while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.pop_back();
    }
    static_cast<Transfer*>(user)->response.statusText = reason;
  }
  return size * count;
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;
  double timeoutSeconds = 30;
  int nextId = 0;
  unsigned generation = 0;  // raised by cancelAll, so a batch being delivered stops
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<std::unique_ptr<Transfer>> finished;  // delivered by the next poll

  Impl() {
    initCurlOnce();
    multi = curl_multi_init();
    // Only HTTP's own headers go out: no Expect, no Content-Type, no Accept.
    headers = curl_slist_append(headers, "Expect:");
    // A name with a bare colon makes curl leave that header out, here the form type it would add
    // to a POST by itself.
    headers = curl_slist_append(headers, "Content-Type:");
    headers = curl_slist_append(headers, "Accept:");
  }

  ~Impl() {
    clear();
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }

  void clear() {
    for (auto& [easy, transfer] : running) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    running.clear();
    finished.clear();
  }

  // Takes a request that is not in the multi handle, frees its easy handle if it got one, and
  // queues it with status 0 so that poll() reports the text.
  void fail(std::unique_ptr<Transfer> transfer, const std::string& text) {
    if (transfer->easy) curl_easy_cleanup(transfer->easy);
    transfer->easy = nullptr;
    transfer->response.status = 0;
    transfer->response.statusText = text;
    finished.push_back(std::move(transfer));
  }

  void start(std::unique_ptr<Transfer> transfer, const std::string& url) {
    if (!multi) return fail(std::move(transfer), "the HTTP client could not start");
    CURL* easy = curl_easy_init();
    if (!easy) return fail(std::move(transfer), "the HTTP client could not start");
    transfer->easy = easy;
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // CURLOPT_POSTFIELDS does not copy the data, which is why the body lives in the Transfer. The
    // explicit size below lets the body contain NUL bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->requestBody.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    if (timeoutSeconds > 0) {
      // A setting of 0.0004 s rounds to 0 ms, which curl reads as no time-out, so a positive
      // setting gives at least 1 ms. Zero or less sets no limit.
      const long ms = std::max(1L, static_cast<long>(std::lround(timeoutSeconds * 1000)));
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      return fail(std::move(transfer), "the HTTP request could not be queued");
    }
    running.emplace(easy, std::move(transfer));
  }

  void collect() {
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message belongs to curl and does not outlive the removal of its handle, so the handle
      // and the result are copied out first.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      auto it = running.find(easy);
      if (it == running.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      running.erase(it);
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      transfer->response.status = status;
      if (result != CURLE_OK) {
        // A transfer that broke off after a success status line is no success.
        if (status >= 200 && status < 300) transfer->response.status = 0;
        // The error buffer is usually more specific than curl's generic text, which serves only
        // when the buffer is empty. An error status such as 404 is kept.
        transfer->response.statusText =
            transfer->errorText[0] ? std::string(transfer->errorText) : std::string(curl_easy_strerror(result));
      }
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      transfer->easy = nullptr;
      finished.push_back(std::move(transfer));
    }
  }
};

HttpClient& HttpClient::instance() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

int HttpClient::post(const std::string& url, const std::string& body, Completion done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = ++impl_->nextId;
  transfer->requestBody = body;
  transfer->done = std::move(done);
  const int id = transfer->id;
  impl_->start(std::move(transfer), url);
  return id;
}

void HttpClient::poll() {
  if (impl_->multi && !impl_->running.empty()) impl_->collect();
  if (impl_->finished.empty()) return;
  // Completions may post or cancel; what they start goes to a later poll.
  std::vector<std::unique_ptr<Transfer>> batch;
  batch.swap(impl_->finished);
  const unsigned generation = impl_->generation;
  for (auto& transfer : batch) {
    // A completion that calls cancelAll() changes the generation, and the rest of this batch is
    // dropped uncalled. clear() alone would not stop it, since the batch has already left
    // `finished`.
    if (impl_->generation != generation) break;
    if (!transfer->done) continue;
    try {
      transfer->done(transfer->response);
    } catch (const std::exception& e) {
      Log::error(std::string("HTTP completion failed: ") + e.what());
    }
  }
}

void HttpClient::cancelAll() {
  ++impl_->generation;
  impl_->clear();
}

int HttpClient::pendingCount() const {
  // Requests in a batch being delivered have left both containers, so a completion does not find
  // its own request counted here.
  return static_cast<int>(impl_->running.size() + impl_->finished.size());
}

void HttpClient::setTimeoutSeconds(double seconds) { impl_->timeoutSeconds = seconds; }
double HttpClient::timeoutSeconds() const { return impl_->timeoutSeconds; }

}  // namespace engine
