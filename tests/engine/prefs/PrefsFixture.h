#pragma once
// Base for the settings tests: a private temp folder, an empty log, and no store left open.

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace sw::test {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        Log::Clear();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    std::filesystem::path SettingsFile() const { return PlayerPrefs::FileIn(folder.Path()); }

    TempFolder folder;
};

}  // namespace sw::test
