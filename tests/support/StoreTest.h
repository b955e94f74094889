// The settings store's tests: each has a directory of its own, and the store's file in it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace testsupport {

class StoreTest : public ::testing::Test {
protected:
    // The directory is "vantaloo-<kind>-<process>-<test>" in the temporary directory.
    StoreTest(std::string kind, std::string fileName) : kind_(std::move(kind)), fileName_(std::move(fileName)) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = (fs::temp_directory_path() / ("vantaloo-" + kind_ + "-" + std::to_string(::getpid()) + "-" + test))
                   .string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ + "/" + fileName_;
    }
    void TearDown() override {
        namespace fs = std::filesystem;
        // A test may have taken its directory's rights away.
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    std::string dir_;
    std::string path_;

private:
    std::string kind_;
    std::string fileName_;
};

}  // namespace testsupport
