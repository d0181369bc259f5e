// A tiny HTTP/1.1 server on 127.0.0.1 for tests: fixed routes, one connection at a time, stopped by its destructor.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

namespace sbtest {

// Answers HTTP requests from a fixed table of routes on a background thread, so tests need no
// outside network. The constructor opens a listening socket on a port picked by the system and
// starts the thread, which accepts a client, reads its request head, waits out the route's delay,
// sends the response and closes. Since clients are served one after another, a slow route holds up
// those behind it. The test thread reads the counters while the server thread raises them, so they
// are atomic, as is the stop flag. The destructor ends the loop before it closes the socket.
class LocalHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    /// Seconds the server waits before it answers.
    double delaySeconds = 0;
    /// Leave out Content-Length: the body ends when the connection closes.
    bool omitLength = false;
  };

  explicit LocalHttpServer(std::map<std::string, Response> routes) : routes_(std::move(routes)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so parallel test runs do not collide. The real
    // number is read back with getsockname once bind has assigned it.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because serve() uses the socket at once.
    thread_ = std::thread([this] { serve(); });
  }
  ~LocalHttpServer() {
    // The order matters: the flag lets the loop end, the join waits for it, and only then is the
    // socket closed, so the thread never polls a closed descriptor.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }
  /// Requests whose client hung up while the server was still waiting to answer.
  int abandoned() const { return abandoned_; }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Waits at most 20 milliseconds, so a stop request is noticed soon even when no client
      // connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      answer(client);
      ::close(client);
    }
  }
  void answer(int client) {
    std::string request;
    char buffer[1024];
    // Reads until the blank line that ends the head, since it may arrive in pieces. The size limit
    // and the two second wait below keep a bad client from holding the thread.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    // Counted before the delay, so a test can tell that a request is in progress while its answer
    // is still held back.
    ++requests_;
    // For "GET /slow HTTP/1.1" the first space is at 3, so the path starts at 4 and ends at the
    // space at 9, giving "/slow".
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    auto it = routes_.find(path);
    Response r = it == routes_.end() ? Response{404, "not here"} : it->second;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(r.delaySeconds);
    while (!stop_ && std::chrono::steady_clock::now() < until) {
      pollfd p{client, POLLIN, 0};
      // A readable socket that yields no bytes means the client has closed. Peeking leaves real
      // data in place.
      if (::poll(&p, 1, 5) > 0 && ::recv(client, buffer, sizeof buffer, MSG_PEEK) <= 0) {
        ++abandoned_;  // the client hung up before the answer
        return;
      }
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nConnection: close\r\n";
    if (!r.omitLength) head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    const std::string all = head + "\r\n" + r.body;
    for (std::size_t sent = 0; sent < all.size() && !stop_;) {
      // A send may take only part of the data, so the loop goes on from where it stopped.
      // MSG_NOSIGNAL turns a closed connection into an error return, where SIGPIPE would end the
      // test process.
      ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  std::map<std::string, Response> routes_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> abandoned_{0};
  std::thread thread_;
};

}  // namespace sbtest
