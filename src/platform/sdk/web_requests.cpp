// The curl worker: one transfer at a time, each bounded in time and size, stopped promptly at shutdown.
#include "platform/sdk/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/core/engine.h"
#include "platform/sdk/texture_codec.h"
#include "platform/store/safe_file.h"

namespace sb {

struct WebRequests::Job {
  std::shared_ptr<WebRequest> request;  // touched on the main thread only
  std::string url;
  WebRequestOptions options;
  const std::atomic<bool>* stop = nullptr;
  // Results, written by the worker before the job is handed back under the lock.
  WebResult result = WebResult::InProgress;
  std::string error;
  long code = 0;
  std::vector<std::uint8_t> body;
  std::shared_ptr<Texture> texture;
  bool tooLarge = false;
};

namespace {

std::once_flag gCurlInit;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

size_t onData(char* data, size_t size, size_t count, void* context) {
  auto* job = static_cast<WebRequests::Job*>(context);
  const size_t n = size * count;
  if (static_cast<std::int64_t>(job->body.size() + n) > job->options.maxBytes) {
    job->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  job->body.insert(job->body.end(), data, data + n);
  return n;
}

int onProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* job = static_cast<WebRequests::Job*>(context);
  return job->stop->load() ? 1 : 0;
}

/// The path of a file:// link: an optional "localhost" host, then the path with %XX escapes decoded.
std::string fileLinkPath(std::string_view url) {
  url.remove_prefix(std::string_view("file://").size());
  if (url.starts_with("localhost/")) url.remove_prefix(std::string_view("localhost").size());
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string path;
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '%' && i + 2 < url.size() && hex(url[i + 1]) >= 0 && hex(url[i + 2]) >= 0) {
      path += static_cast<char>(hex(url[i + 1]) * 16 + hex(url[i + 2]));
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

/// A file:// link, read here rather than by curl, which opens a FIFO and waits on it for ever: the worker,
/// and with it the game's exit, would never come back.
void readFileLink(WebRequests::Job& job) {
  const SaveFileRead read = readInputFile(fileLinkPath(job.url), static_cast<std::size_t>(job.options.maxBytes));
  job.result = WebResult::ConnectionError;
  if (read.status == SaveFileStatus::TooLarge) {
    job.error = "Response larger than the limit of " + std::to_string(job.options.maxBytes) + " bytes";
  } else if (read.status != SaveFileStatus::Ok) {
    job.error = "Couldn't read the file: it " + read.problem;
  } else if (job.options.decodeTexture) {
    job.body.assign(read.bytes.begin(), read.bytes.end());
    job.texture = decodeTexture(job.body, job.url);
    job.result = job.texture ? WebResult::Success : WebResult::DataProcessingError;
    if (!job.texture) job.error = "The picture could not be decoded";
  } else {
    job.body.assign(read.bytes.begin(), read.bytes.end());
    job.result = WebResult::Success;
  }
}

void transfer(WebRequests::Job& job) {
  if (startsWith(job.url, "file://")) return readFileLink(job);
  CURL* curl = curl_easy_init();
  if (!curl) {
    job.result = WebResult::ConnectionError;
    job.error = "Cannot start a transfer";
    return;
  }
  char message[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // a server never redirects to a local file
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(job.options.timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &job);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "schoolbus/1.0");
  const CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.code);
  curl_easy_cleanup(curl);

  const std::string limit = std::to_string(job.options.maxBytes);
  if (job.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    job.result = WebResult::ConnectionError;
    job.error = "Response larger than the limit of " + limit + " bytes";
    job.body.clear();
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    job.result = WebResult::ConnectionError;
    job.error = "Request timeout";
    job.body.clear();
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    job.result = WebResult::ConnectionError;
    job.error = "Request aborted";
    job.body.clear();
  } else if (rc != CURLE_OK) {
    job.result = WebResult::ConnectionError;
    job.error = message[0] ? message : curl_easy_strerror(rc);
    job.body.clear();
  } else if (job.code >= 400) {
    job.result = WebResult::ProtocolError;
    job.error = "HTTP/1.1 " + std::to_string(job.code);
  } else if (job.options.decodeTexture) {
    job.texture = decodeTexture(job.body, job.url);
    job.result = job.texture ? WebResult::Success : WebResult::DataProcessingError;
    if (!job.texture) job.error = "The picture could not be decoded";
  } else {
    job.result = WebResult::Success;
  }
}

}  // namespace

const char* toString(WebResult r) {
  switch (r) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
  }
  return "?";
}

bool WebRequests::isFetchableLink(const std::string& url) {
  return startsWith(url, "http://") || startsWith(url, "https://") || startsWith(url, "file://");
}

WebRequests::WebRequests(Engine& engine) : Service(engine), settings_(engine.service<ServicesSettings>().config().web) {
  std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebRequests::~WebRequests() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  abort_ = true;
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<WebRequest> WebRequests::get(std::string url) {
  return get(std::move(url), WebRequestOptions{settings_.timeoutSeconds, settings_.maxBytes, false});
}

std::shared_ptr<WebRequest> WebRequests::getTexture(std::string url) {
  return get(std::move(url), WebRequestOptions{settings_.timeoutSeconds, settings_.maxBytes, true});
}

std::shared_ptr<WebRequest> WebRequests::get(std::string url, WebRequestOptions options) {
  auto request = std::make_shared<WebRequest>();
  request->url_ = url;
  auto job = std::make_shared<Job>();
  job->request = request;
  job->url = std::move(url);
  job->options = options;
  job->options.maxBytes = std::max<std::int64_t>(1, options.maxBytes);
  job->options.timeoutSeconds = std::max(0.001, options.timeoutSeconds);
  ++inFlight_;
  std::lock_guard lock(mutex_);
  if (!isFetchableLink(job->url)) {
    // Answered like any other failure, in the next update, so callers have one path.
    job->result = WebResult::ConnectionError;
    job->error = "Unsupported link: only http, https and file links are fetched";
    finished_.push_back(std::move(job));
    return request;
  }
  if (startsWith(job->url, "file://")) {
    // A local file is read now (it never blocks: a FIFO is refused) and answered in the next update, so a run's
    // frames never depend on when a worker thread gets to it: the same script gives the same run.
    readFileLink(*job);
    finished_.push_back(std::move(job));
    return request;
  }
  queue_.push_back(std::move(job));
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
  wake_.notify_one();
  return request;
}

void WebRequests::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job->stop = &abort_;  // a transfer in progress notices shutdown through it
    transfer(*job);
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(job));
    if (stopping_) return;
  }
}

void WebRequests::update(float) {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(finished_);
  }
  for (auto& job : done) {
    WebRequest& r = *job->request;
    r.result_ = job->result;
    r.error_ = std::move(job->error);
    r.responseCode_ = job->code;
    r.bytes_ = std::move(job->body);
    r.texture_ = std::move(job->texture);
    --inFlight_;
  }
}

}  // namespace sb
