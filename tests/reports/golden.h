#pragma once
// Golden report files: tests/reports/golden/NAME, compared line by line (CR LF line ends, Latin-1).
//
// To regenerate them after a deliberate change of a report's layout, run the model tests with
// PELVANE_REGENERATE_GOLDEN=1, for example
//     PELVANE_REGENERATE_GOLDEN=1 build-test/tests/pelvane_model_tests --gtest_filter='*Golden*'
// then read the changed files (git diff) line by line before committing them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelvane::test {

inline std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(bytes.substr(from, at - from));
    lines.push_back(bytes.substr(from));  // after the last CR LF: empty for a whole file
    return lines;
}

// Compares the bytes of a written report with its golden file, line by line.
inline void expectGolden(const std::string& name, const std::string& bytes) {
    const auto path = goldenPath(name);
    if (std::getenv("PELVANE_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    const std::string golden = readBytes(path);
    ASSERT_FALSE(golden.empty()) << "no golden file " << path;
    const auto want = crlfLines(golden), got = crlfLines(bytes);
    for (std::size_t i = 0; i < want.size() && i < got.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << name << " line " << i + 1;
    EXPECT_EQ(got.size(), want.size()) << name << ": number of lines";
}

}  // namespace pelvane::test
