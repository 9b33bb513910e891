/*
 * Unpacks tar and zip archives held in memory into a new folder, and builds plain tar archives in
 * memory. UnpackArchive opens the bytes with libarchive, makes a work folder beside the
 * destination and passes both to Unpack, which takes the entries in order, runs each name through
 * SafeEntryName and writes regular files in pieces while it counts entries and bytes. A false
 * return or a standard exception makes UnpackArchive delete the work folder and empty the file
 * list; success renames the folder into place. WriteTar goes the other way: libarchive hands its
 * output to AppendTo, which collects it in the caller's string.
 */
#include "engine/net/Archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>

namespace sw::net {

namespace fs = std::filesystem;

// Rebuilds the name from its parts between slashes, dropping empty ones and ".", so "a//./b/"
// becomes "a/b". A ".." part refuses the whole name even where it would stay inside, as in
// "a/../b". A name for the folder itself, such as "./", also comes out empty, so callers must tell
// that case from a refusal.
std::string SafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return {};
    std::string out;
    size_t start = 0;
    // With <= the empty part after a trailing slash is still visited and skipped; after the last
    // part start is size + 1, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out.append(part);
        }
        start = end + 1;
    }
    return out;
}

namespace {

struct ReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};

const char* KindName(mode_t type) {
    switch (type) {
        case AE_IFLNK:
            return "a symbolic link";
        case AE_IFCHR:
            return "a character device";
        case AE_IFBLK:
            return "a block device";
        case AE_IFIFO:
            return "a pipe";
        case AE_IFSOCK:
            return "a socket";
        default:
            return "a special entry";
    }
}

// Stops at the first fault and leaves what it has already written; the caller removes it. The
// filesystem calls here are the throwing kind, so the caller must also catch.
bool Unpack(archive* a, const fs::path& into, const UnpackLimits& limits, std::vector<std::string>& files,
            std::string& error) {
    std::uint64_t total = 0;
    size_t entries = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int r = archive_read_next_header(a, &entry);
        if (r == ARCHIVE_EOF) break;
        // ARCHIVE_WARN still comes with a usable header, so it is let through; other codes end the
        // unpacking.
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            error = std::string("the archive is damaged: ") +
                    (archive_error_string(a) ? archive_error_string(a) : "unreadable");
            return false;
        }
        const char* rawName = archive_entry_pathname(entry);
        const std::string shown = rawName ? rawName : "(unnamed)";
        if (++entries > limits.maxEntries) {
            error = "the archive holds more than " + std::to_string(limits.maxEntries) + " entries";
            return false;
        }
        const std::string name = rawName ? SafeEntryName(rawName) : std::string();
        // An empty name is either a refusal or the root folder, and adding "/x" tells them apart:
        // "./" gives "x" and passes, while "../" stays empty and is refused.
        if (name.empty() && !(rawName && SafeEntryName(std::string(rawName) + "/x") == "x")) {
            error = "entry '" + shown + "' would be unpacked outside the pack's folder";
            return false;
        }
        // A hard link in a tar can carry the type of a regular file, so the type checks below
        // would not catch it.
        if (archive_entry_hardlink(entry)) {
            error = "entry '" + shown + "' is a link";
            return false;
        }
        const mode_t type = archive_entry_filetype(entry);
        // Only a folder may stand for the root; a file without a name would have the work folder
        // itself as its target.
        if (name.empty() && type != AE_IFDIR) {
            error = "entry '" + shown + "' has no file name";
            return false;
        }
        if (type == AE_IFDIR) {
            if (!name.empty()) fs::create_directories(into / name);
            continue;
        }
        if (type != AE_IFREG) {
            error = "entry '" + shown + "' is " + KindName(type) + ", not a plain file";
            return false;
        }
        // Refuses on the declared size before a file is created. The total runs over the whole
        // archive: with a limit of 100 bytes and 80 written, an entry declaring 30 stops here. The
        // test for a positive size comes first so that a negative one is not cast to a huge
        // number.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0 &&
            total + static_cast<std::uint64_t>(archive_entry_size(entry)) > limits.maxTotalBytes) {
            error = "the archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
            return false;
        }
        const fs::path target = into / name;
        // An archive need not list a file's parent folders as entries of their own.
        fs::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "entry '" + shown + "' cannot be written";
            return false;
        }
        char buffer[1 << 16];
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                error = "entry '" + shown +
                        "' is damaged: " + (archive_error_string(a) ? archive_error_string(a) : "unreadable");
                return false;
            }
            total += static_cast<std::uint64_t>(n);
            // Sizes in the header can lie; the bytes themselves are counted too.
            if (total > limits.maxTotalBytes) {
                error = "the archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
                return false;
            }
            out.write(buffer, n);
        }
        // A failed write leaves the stream in its failed state, so one check after the flush
        // covers every piece of the file, including bytes that were still buffered.
        if (!out.flush()) {
            error = "entry '" + shown + "' cannot be written";
            return false;
        }
        files.push_back(name);
    }
    return true;
}

}  // namespace

bool UnpackArchive(std::string_view bytes, const fs::path& destination, const UnpackLimits& limits,
                   std::vector<std::string>& files, std::string& error) {
    files.clear();
    std::error_code ec;
    if (fs::exists(destination, ec)) {
        error = destination.string() + " already exists";
        return false;
    }
    std::unique_ptr<archive, ReaderDeleter> a(archive_read_new());
    // Compression is detected freely, but the formats are limited to the tar and zip readers
    // enabled here.
    archive_read_support_filter_all(a.get());
    archive_read_support_format_tar(a.get());
    archive_read_support_format_gnutar(a.get());
    archive_read_support_format_zip(a.get());
    if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        error = std::string("not a tar or zip archive: ") +
                (archive_error_string(a.get()) ? archive_error_string(a.get()) : "unreadable");
        return false;
    }
    // The process id and the counter keep unpackings that run at the same time apart: "packs/a" in
    // process 42 gets "packs/.a.unpacking42-0" first. The folder shares the destination's parent
    // because a rename cannot cross filesystems.
    static std::atomic<unsigned> counter{0};
    const fs::path work =
        destination.parent_path() / ("." + destination.filename().string() + ".unpacking" +
                                     std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec) {
        error = work.string() + ": cannot be made (" + ec.message() + ")";
        return false;
    }
    bool ok = false;
    try {
        ok = Unpack(a.get(), work, limits, files, error);
    } catch (const std::exception& e) {
        error = std::string("the archive could not be unpacked: ") + e.what();
    }
    if (ok) {
        fs::rename(work, destination, ec);
        if (ec) {
            error = destination.string() + ": cannot be put in place (" + ec.message() + ")";
            ok = false;
        }
    }
    // Reached after a refusal, an exception or a failed rename. The list is cleared because names
    // are added as files are finished, before a later entry can fail.
    if (!ok) {
        fs::remove_all(work, ec);
        files.clear();
    }
    return ok;
}

namespace {
struct WriterDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
// Returning n tells libarchive that the whole block was taken; `user` is the string WriteTar
// passed to archive_write_open.
la_ssize_t AppendTo(archive*, void* user, const void* data, size_t n) {
    static_cast<std::string*>(user)->append(static_cast<const char*>(data), n);
    return static_cast<la_ssize_t>(n);
}
}  // namespace

bool WriteTar(const std::vector<ArchiveFile>& files, std::string& out, std::string& error) {
    out.clear();
    std::unique_ptr<archive, WriterDeleter> a(archive_write_new());
    archive_write_set_format_ustar(a.get());
    // A last block size of 1 keeps libarchive from padding the output up to a full block.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    if (archive_write_open(a.get(), &out, nullptr, AppendTo, nullptr) != ARCHIVE_OK) {
        error = "the archive could not be started";
        return false;
    }
    for (const ArchiveFile& f : files) {
        std::unique_ptr<archive_entry, EntryDeleter> e(archive_entry_new());
        archive_entry_set_pathname(e.get(), f.name.c_str());
        // The size has to be known before the header is written, since a tar header stands in
        // front of its data.
        archive_entry_set_size(e.get(), static_cast<la_int64_t>(f.bytes.size()));
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK ||
            archive_write_data(a.get(), f.bytes.data(), f.bytes.size()) < 0) {
            error = f.name + ": " +
                    (archive_error_string(a.get()) ? archive_error_string(a.get()) : "cannot be added");
            return false;
        }
    }
    // Closing writes the end marker and whatever is still buffered, so the archive is complete
    // only after this succeeds.
    if (archive_write_close(a.get()) != ARCHIVE_OK) {
        error = "the archive could not be finished";
        return false;
    }
    return true;
}

}  // namespace sw::net
