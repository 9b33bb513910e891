#pragma once
// A new, uniquely named folder under the system temp folder, removed with its contents at the end.

#include <filesystem>

namespace sw::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace sw::test
