/*
 * Gives each test a fresh directory under the system temporary path, named from the fixture's
 * prefix, the test run's random seed and the test's name. SetUp creates the directory and TearDown
 * removes it with everything in it. File writes bytes in binary mode and returns the full path;
 * Read returns a file's whole contents, and Path builds a path without creating anything.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

// A test's own directory of files, removed with it; the prefix keeps the suites apart.
class TestFiles : public ::testing::Test {
  protected:
    explicit TestFiles(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                (m_prefix + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string File(const std::string& name, const std::string& bytes) {
        const std::string path = (m_dir / name).string();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(m_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    std::filesystem::path m_dir;

  private:
    std::string m_prefix;
};
