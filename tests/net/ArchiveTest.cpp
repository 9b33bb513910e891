// Unpacking archives from outside: plain files and folders only, nothing outside the folder, and
// nothing left behind by a refused or broken archive.

#include "NetFixture.h"
#include "engine/net/Archive.h"

namespace sw::test {
namespace {

class ArchiveTest : public NetTest {};

TEST_F(ArchiveTest, TarAndZipUnpackTheirFilesAndFolders) {
    for (bool zip : {false, true}) {
        const std::string archive = MakeArchive({{"./manifest.json", "{}"},
                                                 {"stages", "", AE_IFDIR},
                                                 {"stages/1A.json", "one"},
                                                 {"a/./b//c.txt", "deep"}},
                                                zip);
        const auto dest = dir / (zip ? "zip" : "tar");
        std::vector<std::string> files;
        std::string error;
        ASSERT_TRUE(net::UnpackArchive(archive, dest, {}, files, error)) << error;
        EXPECT_EQ(files, (std::vector<std::string>{"manifest.json", "stages/1A.json", "a/b/c.txt"}));
        EXPECT_EQ(ReadFile(dest / "stages/1A.json"), "one");
        EXPECT_EQ(ReadFile(dest / "a/b/c.txt"), "deep");
    }
}

TEST_F(ArchiveTest, AHostileOrBrokenArchiveIsRefusedAndLeavesNothing) {
    const std::string good = MakeArchive({{"ok.json", std::string(2000, 'k')}});
    net::UnpackLimits tight;
    tight.maxTotalBytes = 1000;
    tight.maxEntries = 3;
    struct Case {
        const char* what;
        std::string archive;
        net::UnpackLimits limits;
        const char* says;
    } cases[] = {
        {"parent folder",
         MakeArchive({{"ok.json", "x"}, {"../evil.json", "x"}}),
         {},
         "outside the pack's folder"},
        {"deep parent", MakeArchive({{"a/../../evil.json", "x"}}), {}, "outside the pack's folder"},
        {"absolute path", MakeArchive({{"/tmp/evil.json", "x"}}), {}, "outside the pack's folder"},
        {"symbolic link", MakeArchive({{"link", "", AE_IFLNK, "/etc/passwd"}}), {}, "symbolic link"},
        {"hard link",
         MakeArchive({{"ok.json", "x"}, {"hard", "", AE_IFREG, "/etc/passwd", true}}),
         {},
         "a link"},
        {"device", MakeArchive({{"dev", "", AE_IFCHR}}), {}, "character device"},
        {"pipe", MakeArchive({{"fifo", "", AE_IFIFO}}), {}, "pipe"},
        {"too big", good, tight, "more than 1000 bytes"},
        {"too many", MakeArchive({{"1", "x"}, {"2", "x"}, {"3", "x"}, {"4", "x"}}), tight,
         "more than 3 entries"},
        {"not an archive", std::string(600, 'z'), {}, "not a tar or zip archive"},
        {"cut off", good.substr(0, 700), {}, "damaged"},
    };
    for (const Case& c : cases) {
        const auto dest = dir / "cache" / "pack";
        std::filesystem::create_directories(dir / "cache");
        std::vector<std::string> files;
        std::string error;
        EXPECT_FALSE(net::UnpackArchive(c.archive, dest, c.limits, files, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(files.empty()) << c.what;
        EXPECT_TRUE(Listing(dir / "cache").empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "evil.json"));
    }
}

TEST_F(ArchiveTest, EntryNamesThatCouldLeaveTheFolderAreRejected) {
    struct Case {
        const char* name;
        const char* safe;
    } cases[] = {{"a.json", "a.json"}, {"./a/b.json", "a/b.json"}, {"a//b", "a/b"}, {"..", ""}, {"a/..", ""},
                 {"/a", ""},           {"a\\..\\b", ""},           {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(net::SafeEntryName(c.name), c.safe) << c.name;
}

TEST_F(ArchiveTest, AnExistingDestinationIsNeverWrittenInto) {
    std::filesystem::create_directories(dir / "pack");
    std::ofstream(dir / "pack" / "mine.txt") << "kept";
    std::vector<std::string> files;
    std::string error;
    EXPECT_FALSE(net::UnpackArchive(MakeArchive({{"mine.txt", "new"}}), dir / "pack", {}, files, error));
    EXPECT_EQ(ReadFile(dir / "pack" / "mine.txt"), "kept");
}

}  // namespace
}  // namespace sw::test
