// The store tests' fixture (a fresh folder per test, the guard's) and file helpers, shared by the
// store's test files. Depends on GoogleTest and <filesystem>.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestGuard.h"

struct StoreTest : ::testing::Test {
    // A test may have taken the folder's rights away: given back so that the guard can remove it.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    }
    std::string file(const std::string& name) const { return (std::filesystem::path(dir) / name).string(); }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    std::filesystem::path dir = guard_.folder();
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::vector<std::filesystem::path> filesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

