// What the core and cbrtool will lean on, under GoogleTest as their tests run: threads (the posix
// thread model of MinGW), and replacing a file in one step, which the menu file's safe save
// needs and which Windows' C runtime does differently from POSIX.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kAwkwardBytes("\x0a\x1a\x0d\x0a\x00\x1a\xff\x0a", 8);

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("vatcraft-smoke-" + std::to_string(GetCurrentProcessId()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

struct Replacement {
    const char* name;
    std::function<bool(const fs::path& from, const fs::path& to)> replace;
};

class ReplaceTest : public ::testing::TestWithParam<Replacement> {};

}  // namespace

TEST(Threads, JthreadsShareAMutex) {
    std::mutex mutex;
    int count = 0;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 1000; ++i) {
                    std::lock_guard lock(mutex);
                    ++count;
                }
            });
    }
    EXPECT_EQ(count, 4000);
}

// The new file takes the old one's place with every byte; the temporary name is gone.
TEST_P(ReplaceTest, NewFileTakesTheOldOnesPlace) {
    Folder folder;
    const fs::path target = folder.path / "menu.cbr", temporary = folder.path / "menu.cbr.new";
    write(target, "old menu");
    write(temporary, kAwkwardBytes);
    ASSERT_TRUE(GetParam().replace(temporary, target));
    EXPECT_EQ(read(target), kAwkwardBytes);
    EXPECT_FALSE(fs::exists(temporary));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ReplaceTest,
    ::testing::Values(Replacement{"filesystem_rename",
                                  [](const fs::path& from, const fs::path& to) {
                                      std::error_code error;
                                      fs::rename(from, to, error);
                                      return !error;
                                  }},
                      Replacement{"MoveFileExW",
                                  [](const fs::path& from, const fs::path& to) {
                                      return MoveFileExW(from.c_str(), to.c_str(),
                                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
                                  }},
                      // Wine's ReplaceFileW takes full paths only (a relative one fails with ERROR_DIRECTORY).
                      Replacement{"ReplaceFileW",
                                  [](const fs::path& from, const fs::path& to) {
                                      return ReplaceFileW(fs::absolute(to).c_str(), fs::absolute(from).c_str(), nullptr,
                                                          0, nullptr, nullptr) != 0;
                                  }}),
    [](const ::testing::TestParamInfo<Replacement>& info) { return std::string(info.param.name); });

// The other side: the C runtime's rename() does not replace, so a save written for POSIX fails
// here, and the tests above would show a port that kept it.
TEST(Replace, CRuntimeRenameRefusesAnExistingTarget) {
    Folder folder;
    const fs::path target = folder.path / "menu.cbr", temporary = folder.path / "menu.cbr.new";
    write(target, "old menu");
    write(temporary, kAwkwardBytes);
    EXPECT_NE(std::rename(temporary.string().c_str(), target.string().c_str()), 0);
    EXPECT_EQ(read(target), "old menu");
}
