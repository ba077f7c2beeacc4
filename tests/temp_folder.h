#pragma once
// A fresh empty folder for one test, removed with all it holds when the test is over.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

class TTempFolder {
public:
    // A new folder named Prefix and a random part, in GoogleTest's temporary folder.
    explicit TTempFolder(const std::string& Prefix)
    {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const std::filesystem::path base = ::testing::TempDir();
        for (;;) {
            const std::filesystem::path candidate = base / (Prefix + "_" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) { // false when it was there already
                path = candidate.string();
                return;
            }
        }
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder()
    {
        std::error_code ignored; // a folder the test made unremovable is left, not a reason to abort
        std::filesystem::remove_all(path, ignored);
    }

    const std::string& Path() const { return path; }

private:
    std::string path;
};
