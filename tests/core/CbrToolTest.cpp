// cbrtool run as a program, on menu files that the test writes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "TestMenus.h"

namespace {

struct ToolRun {
    int status;
    std::string out;  // standard output and standard error together
};

ToolRun cbrtool(const std::string& arguments) {
    const std::string command = std::string(CBRTOOL_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe) return run;
    std::array<char, 4096> chunk;
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.out.append(chunk.data(), n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

class CbrTool : public ::testing::Test {
protected:
    void SetUp() override {
        TestMenu menu(14);
        menu.library->products[2].productEnabled = 0;
        menu.groups->groupCount = 2;
        file_ = dir_ / "menu file.cbr";
        bytes_ = writeToBytes(menu);
        writeFileBytes(file_, bytes_);
    }
    TempDir dir_;
    std::filesystem::path file_;
    Bytes bytes_;
};

TEST_F(CbrTool, CheckSummarisesAGoodFile) {
    const ToolRun run = cbrtool("check " + quoted(file_));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "OK: 16 of 40 products enabled, 2 user groups, 14 pictures\n");
}

TEST_F(CbrTool, CheckReportsWhatIsWrong) {
    Bytes damaged = bytes_;
    damaged[352 + 640 * 4 + 9] ^= 1;
    writeFileBytes(dir_ / "bad.cbr", damaged);
    ToolRun run = cbrtool("check " + quoted(dir_ / "bad.cbr"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "File read failed. Product# 5 CRC error!\n");

    // A file cut short: the same words as the editor's message.
    damaged = bytes_;
    damaged.resize(25952 + 9818 * 2 + 50);
    writeFileBytes(dir_ / "short.cbr", damaged);
    run = cbrtool("check " + quoted(dir_ / "short.cbr"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "File read failed. The file ends inside the record of image 3 at offset 45588\n");
}

TEST_F(CbrTool, DumpGivesEveryRecordAsJson) {
    const ToolRun run = cbrtool("dump " + quoted(file_));
    ASSERT_EQ(run.status, 0) << run.out;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["header"]["groupsOffset"], 163598);
    EXPECT_EQ(json["header"]["imageOffset"][13], 25952 + 9818 * 13);
    EXPECT_EQ(json["config"]["temperatureUnitName"], "Fahrenheit");
    ASSERT_EQ(json["products"].size(), 40u);
    EXPECT_EQ(json["products"][0]["cookTime"], 180);
    EXPECT_EQ(json["products"][2]["productEnabled"], 0);
    EXPECT_EQ(json["products"][0]["names"]["English"], "FRENCH\nFRIES");
    EXPECT_EQ(json["groups"]["groupCount"], 2);
    EXPECT_EQ(json["groups"]["slots"][0]["names"]["Russian"], "ВСЕ РЕЦЕПТЫ");
    EXPECT_EQ(json["groups"]["slots"][1]["names"]["Katakana"], "朝食\nチキン");
    EXPECT_EQ(json["laneProduct"]["blocks"].size(), 8u);
    EXPECT_EQ(json["laneProduct"]["blocks"][0].size(), 24u);
    EXPECT_EQ(json["pictures"]["count"], 14);
    EXPECT_NE(json["pictures"]["pixelCrc16"][1], json["pictures"]["pixelCrc16"][2]);
}

TEST_F(CbrTool, RoundtripRewritesTheSameBytes) {
    const std::filesystem::path out = dir_ / "again.cbr";
    const ToolRun run = cbrtool("roundtrip " + quoted(file_) + " " + quoted(out));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(readFileBytes(out), bytes_);

    const ToolRun unwritable = cbrtool("roundtrip " + quoted(file_) + " " + quoted(dir_ / "none" / "x.cbr"));
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.out.find("No such file or directory"), std::string::npos) << unwritable.out;
}

TEST_F(CbrTool, UsageAndUnreadableFiles) {
    struct Case { std::string arguments; int status; const char* says; };
    const Case cases[] = {
        {"--help", 0, "Usage: cbrtool"},
        {"", 2, "no command given"},
        {"frobnicate x", 2, "unknown command 'frobnicate'"},
        {"check", 2, "check takes one FILE"},
        {"check a b", 2, "check takes one FILE"},
        {"roundtrip a", 2, "roundtrip takes IN and OUT"},
        {"check " + quoted(dir_ / "missing.cbr"), 2, "No such file or directory"},
        {"dump " + quoted(dir_.path()), 2, "Is a directory"},
    };
    for (const Case& c : cases) {
        const ToolRun run = cbrtool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << ": " << run.out;
    }
}

}  // namespace
