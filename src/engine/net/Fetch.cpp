/*
 * Fetches a document from disk or over https, and holds small helpers for hashes, per-user folders
 * and file replacement. Fetch lets KindOf judge the address by its text and hands it to ReadLocal
 * or Download; both check the size limit as bytes arrive and ask the progress callback whether to
 * go on. Errors go through Failure, which shortens the address with Shown. AsyncFetch runs the
 * same Fetch on its own thread and shares progress, cancellation and completion through atomics,
 * and the result under a mutex.
 */
#include "engine/net/Fetch.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace sw::net {

namespace fs = std::filesystem;

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string Shown(std::string_view address) {
    std::string a(address);
    if (auto q = a.find_first_of("?#"); q != std::string::npos) a.erase(q);
    if (auto scheme = a.find("://"); scheme != std::string::npos) {
        const size_t host = scheme + 3;
        const size_t slash = a.find('/', host);
        const size_t at = a.rfind('@', slash == std::string::npos ? a.size() : slash);
        if (at != std::string::npos && at >= host) a.erase(host, at + 1 - host);
    }
    return a;
}

FetchResult Failure(std::string_view address, const std::string& why) {
    FetchResult r;
    r.error = Shown(address) + ": " + why;
    return r;
}

FetchResult ReadLocal(const std::string& address, const FetchLimits& limits,
                      const std::function<bool(double)>& progress) {
    const fs::path file = LocalPathOf(address);
    std::error_code ec;
    // Folders, pipes and devices are turned away here, as their size says nothing about what a
    // read would give.
    if (!fs::is_regular_file(file, ec)) return Failure(address, "no such file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return Failure(address, "cannot be read (" + ec.message() + ")");
    if (size > limits.maxBytes)
        return Failure(address, "is " + std::to_string(size) + " bytes, over the limit of " +
                                    std::to_string(limits.maxBytes));
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure(address, "cannot be opened");
    FetchResult r;
    r.body.reserve(static_cast<size_t>(size));
    char chunk[1 << 16];
    while (in) {
        in.read(chunk, sizeof chunk);
        // The last read usually comes up short and puts the stream in a failed state, yet gcount
        // still tells how many bytes arrived, so they are appended before the loop tests the
        // stream again.
        r.body.append(chunk, static_cast<size_t>(in.gcount()));
        // The file may have grown since its size was taken, so the limit is checked again on what
        // was really read.
        if (r.body.size() > limits.maxBytes) return Failure(address, "grew over the size limit while read");
        if (progress &&
            !progress(size ? static_cast<double>(r.body.size()) / static_cast<double>(size) : 1.0))
            return Failure(address, "cancelled");
    }
    // Reaching the end sets the fail bit as well, so only bad() marks a real read error.
    if (in.bad()) return Failure(address, "read failed");
    r.ok = true;
    return r;
}

// What Download shares with the libcurl callbacks through their user pointer. It can live on the
// stack because curl_easy_perform returns only when the transfer is over. The two flags keep the
// reason for a stop, which the curl code alone does not tell.
struct Transfer {
    std::string body;
    std::uint64_t maxBytes = 0;
    bool overLimit = false;
    const std::function<bool(double)>* progress = nullptr;
    bool cancelled = false;
};

// Checks before appending, so the body never grows past maxBytes, even when the server announced
// no size.
size_t OnBytes(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->overLimit = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // The pointer may be set while the std::function behind it is empty, so both are tested before
    // the call.
    if (!t->progress || !*t->progress) return 0;
    const double p =
        total > 0 ? std::clamp(static_cast<double>(now) / static_cast<double>(total), 0.0, 1.0) : 0.0;
    if (!(*t->progress)(p)) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

FetchResult Download(const std::string& address, const FetchLimits& limits,
                     const std::function<bool(double)>& progress) {
    // Fetches can start on several threads at once; call_once runs the setup a single time and
    // makes the others wait for it.
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Without signals (the fetch runs on its own thread) a peer that hangs up can raise
        // SIGPIPE in the TLS layer; the game has no use for it.
        std::signal(SIGPIPE, SIG_IGN);
    });
    CURL* curl = curl_easy_init();
    if (!curl) return Failure(address, "the download could not be set up");
    Transfer t;
    t.maxBytes = limits.maxBytes;
    t.progress = &progress;
    char errorText[CURL_ERROR_SIZE] = {};
    // libcurl takes a timeout of 0 as no limit, so at least one second is set. Connecting gets at
    // most 10 seconds of it: 20 gives 20 overall and 10 to connect, 5 gives 5 for both.
    const long timeout = std::max(1L, limits.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects have a protocol list of their own; without this line a redirect could lead to
    // plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeout, 10L));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());
    // Refuses early when the server declares a size over the limit; OnBytes handles the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Turns a status of 400 or above into an error; otherwise the server's error page would come
    // back as the document.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its timeouts, which does not work well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Spanwright");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Progress callbacks are off by default, and without this OnProgress would not run, so a
    // cancel would go unheard.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        // A stop from OnBytes reaches this point as a general write error, so the flag is looked
        // at before curl's own text.
        if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED)
            return Failure(address,
                           "is over the size limit of " + std::to_string(limits.maxBytes) + " bytes");
        if (t.cancelled) return Failure(address, "cancelled");
        std::string why = errorText[0] ? errorText : curl_easy_strerror(code);
        // The message from libcurl may quote the address, so it is shortened too.
        return Failure(address, Shown(why));
    }
    FetchResult r;
    r.ok = true;
    r.body = std::move(t.body);
    return r;
}

// An empty HOME counts as unset; then the user database is asked, and the current folder is the
// last resort.
fs::path HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir ? pw->pw_dir : ".";
}

// Relative values are invalid for XDG variables and are ignored, as the XDG rules ask.
fs::path XdgDir(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "spanwright";
    return HomeDir() / fallback / "spanwright";
}

}  // namespace

std::string ShownAddress(std::string_view address) {
    return Shown(address);
}

AddressKind KindOf(std::string_view address) {
    if (address.empty()) return AddressKind::Refused;
    if (StartsWithNoCase(address, "https://")) return AddressKind::Https;
    if (StartsWithNoCase(address, "file://")) return AddressKind::Local;
    if (address.find("://") != std::string_view::npos) return AddressKind::Refused;
    return AddressKind::Local;
}

fs::path LocalPathOf(std::string_view address) {
    if (StartsWithNoCase(address, "file://")) address.remove_prefix(7);
    return fs::path(std::string(address));
}

FetchResult Fetch(const std::string& address, const FetchLimits& limits,
                  const std::function<bool(double)>& progress) {
    switch (KindOf(address)) {
        case AddressKind::Local:
            return ReadLocal(address, limits, progress);
        case AddressKind::Https:
            return Download(address, limits, progress);
        case AddressKind::Refused:
            break;
    }
    return Failure(address, "not an address the game fetches from (a local path or an https:// address)");
}

AsyncFetch::AsyncFetch(std::string address, FetchLimits limits) {
    // The thread captures `this` and uses the members until it ends, which is why the object
    // cannot be copied and its destructor must join.
    thread_ = std::thread([this, address = std::move(address), limits = std::move(limits)] {
        FetchResult r = Fetch(address, limits, [this](double p) {
            progress_.store(p);
            return !cancel_.load();
        });
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(r);
        }
        if (result_.ok) progress_.store(1.0);
        // Set last, so an owner that sees Done() finds the result already stored. After a failure
        // the progress stays where it was.
        done_.store(true);
    });
}

AsyncFetch::~AsyncFetch() {
    // The flag is read at the next progress call, so the join may wait until then.
    cancel_.store(true);
    if (thread_.joinable()) thread_.join();
}

// Hands out a copy, body included, so it is better called once after Done() than in each frame.
FetchResult AsyncFetch::Result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first: 0xAF becomes "af", and the 32 bytes of a
    // SHA-256 become 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool IsSha256Hex(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

fs::path CacheDir() {
    return XdgDir("XDG_CACHE_HOME", ".cache");
}

fs::path ConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The temporary lies in the same folder so that the rename stays on one filesystem, and the
    // process id keeps two processes from writing to the same one.
    const fs::path temp = file.string() + ".part" + std::to_string(::getpid());
    {
        // The block closes the stream before the rename. Flushing before the test brings out
        // errors from buffered bytes, and a file that could not be opened fails the same test.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            error = file.string() + ": cannot be written";
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = file.string() + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace sw::net
