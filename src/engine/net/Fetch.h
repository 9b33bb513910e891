#pragma once
// Fetching a document from an address: a local path (or file:// address) is read from disk, an
// https address is downloaded with libcurl (certificates checked, a time limit, a size limit).
// Every other kind of address is refused, so a configured address can never make the game speak
// plain http or run anything.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace sw::net {

struct FetchLimits {
    long timeoutSeconds = 20;
    std::uint64_t maxBytes = 8u << 20;
    // Certificates to trust instead of the system's (a PEM file); empty: the system's.
    std::filesystem::path caFile;
};

struct FetchResult {
    bool ok = false;
    std::string body;
    std::string error;  // one line, naming the address
};

enum class AddressKind { Local, Https, Refused };
AddressKind KindOf(std::string_view address);
// The path a local address names (a file:// address without its scheme).
std::filesystem::path LocalPathOf(std::string_view address);

// `progress` hears 0..1 as bytes arrive (0 while the size is unknown); returning false cancels.
FetchResult Fetch(const std::string& address, const FetchLimits& limits,
                  const std::function<bool(double)>& progress = {});

// One fetch on a thread of its own; the owner polls it from the frame loop. Destroying it
// cancels the transfer and waits for the thread.
class AsyncFetch {
  public:
    AsyncFetch(std::string address, FetchLimits limits);
    ~AsyncFetch();
    AsyncFetch(const AsyncFetch&) = delete;
    AsyncFetch& operator=(const AsyncFetch&) = delete;

    bool Done() const { return done_.load(); }
    double Progress() const { return progress_.load(); }
    // The result once Done() (an empty failure before).
    FetchResult Result() const;

  private:
    std::atomic<bool> done_{false}, cancel_{false};
    std::atomic<double> progress_{0};
    mutable std::mutex mutex_;
    FetchResult result_;
    std::thread thread_;
};

// The address as it may be shown or logged: without a user name, password or query, which can
// carry keys.
std::string ShownAddress(std::string_view address);

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);
// Whether `text` is 64 hex digits (either case).
bool IsSha256Hex(std::string_view text);

// $XDG_CACHE_HOME/spanwright, or ~/.cache/spanwright.
std::filesystem::path CacheDir();
// $XDG_CONFIG_HOME/spanwright, or ~/.config/spanwright.
std::filesystem::path ConfigDir();

// Writes the file through a temporary beside it and a rename, so a reader never sees half of it.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace sw::net
