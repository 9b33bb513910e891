#pragma once
// A small https server on the loopback address for the tests: a fresh self-signed certificate
// (for 127.0.0.1 and localhost), written as a PEM file the client can be told to trust, and a
// table of paths to bodies. A body can be cut off half-way (the headers promise all of it).

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace sw::test {

class HttpsServer {
  public:
    explicit HttpsServer(const std::filesystem::path& folder);
    ~HttpsServer();

    void Serve(const std::string& path, std::string body, bool cutHalfWay = false);
    std::string Address(const std::string& path) const;
    const std::filesystem::path& CertificateFile() const { return certFile_; }
    int Port() const { return port_; }
    int Requests() const { return requests_.load(); }
    // Stops answering; the port is closed (a later fetch cannot connect).
    void Stop();

  private:
    void Loop();
    void Answer(int client);

    struct Route {
        std::string body;
        bool cut = false;
    };
    std::filesystem::path certFile_;
    void* ctx_ = nullptr;  // SSL_CTX
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread thread_;
};

}  // namespace sw::test
