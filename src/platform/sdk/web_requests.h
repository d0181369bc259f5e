// Web requests on libcurl: http, https and file links fetched on a worker thread, answered on the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/service.h"
#include "platform/render/texture.h"
#include "platform/sdk/services_config.h"

namespace sb {

enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* toString(WebResult result);

struct WebRequestOptions {
  /// Seconds the whole transfer may take.
  double timeoutSeconds = 15.0;
  /// Largest body accepted, in bytes.
  std::int64_t maxBytes = 8 * 1024 * 1024;
  /// Decode the body as a PNG or JPEG picture into a texture (on the worker).
  bool decodeTexture = false;
};

/// One request. Read it on the main thread; it changes only in the service's update.
class WebRequest {
 public:
  const std::string& url() const { return url_; }
  bool isDone() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  /// Empty on success; otherwise what went wrong, for the log.
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  /// The decoded picture of a picture request that succeeded.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  friend class WebRequests;
  std::string url_;
  WebResult result_ = WebResult::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::shared_ptr<Texture> texture_;
};

class WebRequests : public Service {
 public:
  explicit WebRequests(Engine& engine);
  ~WebRequests() override;

  /// With the time-out and size cap of the settings.
  std::shared_ptr<WebRequest> get(std::string url);
  std::shared_ptr<WebRequest> get(std::string url, WebRequestOptions options);
  /// A picture: the body is decoded to a texture; damaged pictures end in DataProcessingError.
  std::shared_ptr<WebRequest> getTexture(std::string url);

  /// Requests sent and not yet answered on the main thread.
  std::size_t inFlight() const { return inFlight_; }
  const WebSettings& settings() const { return settings_; }
  void configure(WebSettings settings) { settings_ = settings; }

  void update(float dt) override;

  /// True for the links this service fetches: http://, https:// and file://.
  static bool isFetchableLink(const std::string& url);

  /// One transfer as the worker sees it (opaque outside web_requests.cpp).
  struct Job;

 private:
  void work();

  WebSettings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> finished_;
  bool stopping_ = false;
  std::atomic<bool> abort_{false};
  std::thread worker_;
  std::size_t inFlight_ = 0;
};

}  // namespace sb
