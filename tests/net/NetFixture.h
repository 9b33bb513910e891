/*
 * Gives the network tests a scratch folder that lasts for one test, helpers that read and list
 * what is in it, and a builder that turns raw entries into archive bytes in memory. SetUp sets dir
 * and creates the folder, and TearDown deletes it with its contents, so a fixture that overrides
 * SetUp has to call this one before it uses dir. MakeArchive passes names and links on unchecked,
 * which lets a test describe an entry that points outside its folder.
 */
#pragma once
// A temporary folder for each test, and ways to make archives with any entry a hostile pack
// might hold.

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace sw::test {

class NetTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("spanwright-net-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Every file and folder under `root`, relative, sorted (hidden ones too).
    static std::vector<std::string> Listing(const std::filesystem::path& root) {
        std::vector<std::string> out;
        std::error_code ec;
        // A root that does not exist gives an empty list, so a cache can be listed before anything
        // has created it.
        if (!std::filesystem::exists(root, ec)) return out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root))
            out.push_back(std::filesystem::relative(e.path(), root).string());
        // The iterator's order is unspecified; sorting lets two listings be compared with ==.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        // Binary mode keeps the bytes exact for checksums, and a file that cannot be opened reads
        // as an empty string.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

struct RawEntry {
    RawEntry(std::string n, std::string b, mode_t t = AE_IFREG, std::string l = {}, bool hard = false)
        : name(std::move(n)), bytes(std::move(b)), type(t), link(std::move(l)), hardlink(hard) {}
    std::string name;
    std::string bytes;
    mode_t type;
    std::string link;  // a symbolic link's target
    bool hardlink;
};

// A tar (or zip) of exactly these entries, as libarchive writes them.
inline std::string MakeArchive(const std::vector<RawEntry>& entries, bool zip = false) {
    std::string out;
    archive* a = archive_write_new();
    if (zip)
        archive_write_set_format_zip(a);
    else
        archive_write_set_format_pax_restricted(a);
    archive_write_open(
        a, &out, nullptr,
        [](archive*, void* user, const void* data, size_t n) -> la_ssize_t {
            static_cast<std::string*>(user)->append(static_cast<const char*>(data), n);
            return static_cast<la_ssize_t>(n);
        },
        nullptr);
    for (const RawEntry& r : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, r.name.c_str());
        archive_entry_set_filetype(e, r.type);
        archive_entry_set_perm(e, 0644);
        if (r.type == AE_IFLNK) archive_entry_set_symlink(e, r.link.c_str());
        if (r.hardlink) archive_entry_set_hardlink(e, r.link.c_str());
        // Links carry no data, so their header must promise 0 bytes.
        archive_entry_set_size(
            e, r.type == AE_IFREG && !r.hardlink ? static_cast<la_int64_t>(r.bytes.size()) : 0);
        archive_write_header(a, e);
        if (r.type == AE_IFREG && !r.hardlink) archive_write_data(a, r.bytes.data(), r.bytes.size());
        archive_entry_free(e);
    }
    // Closing writes the archive's last blocks through the callback, so out is complete only from
    // here on.
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

}  // namespace sw::test
