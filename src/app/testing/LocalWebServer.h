// Test helper: a plain HTTP server on a free loopback port, in a thread of its own, for the
// program's downloads and uploads. Routes are cpp-httplib handlers; every request is counted,
// and a recording POST route keeps the last content type and form parts.
//
//   LocalWebServer server;
//   server.Http.Get("/file", [](const httplib::Request&, httplib::Response& r) { r.set_content("x", "text/plain"); });
//   server.Start();
//   download(server.Url("/file"));
//
// Stopped and joined when it goes. Test code only.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zelqo::testing {

class LocalWebServer {
 public:
  LocalWebServer() {
    // Counted before routing: the logger runs only after the answer has left.
    Http.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      std::lock_guard guard(Lock_);
      ++Requests_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
  }
  // A POST route that keeps the form parts it was sent and answers status.
  void RecordPosts(const std::string& path, int status = 200) {
    Http.Post(path, [this, status](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard guard(Lock_);
        LastContentType_ = request.get_header_value("Content-Type");
        LastFiles_.clear();
        for (const auto& [name, file] : request.files) LastFiles_.push_back({name, file.content, file.content_type});
      }
      response.status = status;
    });
  }
  ~LocalWebServer() { Stop(); }
  LocalWebServer(const LocalWebServer&) = delete;
  LocalWebServer& operator=(const LocalWebServer&) = delete;

  // Binds and serves; routes are added before. Returns once the server accepts, so that
  // Stop always finds it running.
  void Start() {
    Port_ = Http.bind_to_any_port("127.0.0.1");
    Thread_ = std::thread([this] { Http.listen_after_bind(); });
    while (!Http.is_running()) std::this_thread::yield();
  }
  void Stop() {
    if (!Thread_.joinable()) return;
    Http.stop();
    Thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Port_) + path; }
  int Port() const { return Port_; }

  struct Part {
    std::string Name;
    std::string Content;
    std::string ContentType;
  };
  int Requests() const {
    std::lock_guard guard(Lock_);
    return Requests_;
  }
  std::string LastContentType() const {
    std::lock_guard guard(Lock_);
    return LastContentType_;
  }
  std::vector<Part> LastParts() const {
    std::lock_guard guard(Lock_);
    return LastFiles_;
  }

  httplib::Server Http;

 private:
  int Port_ = 0;
  std::thread Thread_;
  mutable std::mutex Lock_;
  int Requests_ = 0;
  std::string LastContentType_;
  std::vector<Part> LastFiles_;
};

// A loopback port on which nothing listens: one the system handed out, then released.
inline int ClosedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace zelqo::testing
