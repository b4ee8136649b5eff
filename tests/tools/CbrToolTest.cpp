// cbrtool run as a program, on menu files that the test writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "data/KP8Menus.h"
#include "data/LaneRules.h"

namespace {

struct ToolRun {
    int status;
    std::string out;  // standard output and standard error together
};

// Runs a shell command line, standard error with standard output.
ToolRun shell(const std::string& commandLine) {
    const std::string command = "(" + commandLine + ") 2>&1";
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

// Runs a shell command line with standard output and standard error apart.
struct SplitRun {
    int status;
    std::string out;
    std::string err;
};
SplitRun shellApart(const std::string& commandLine) {
    char errors[] = "/tmp/cbrtool-test-stderr-XXXXXX";
    const int fd = ::mkstemp(errors);
    if (fd >= 0) ::close(fd);
    const ToolRun run = shell("(" + commandLine + ") 2>" + errors);
    std::ifstream in(errors);
    std::string err((std::istreambuf_iterator<char>(in)), {});
    std::remove(errors);
    return {run.status, run.out, err};
}

const std::string kTool = quoted(CBRTOOL_PATH);

ToolRun cbrtool(const std::string& arguments) { return shell(kTool + " " + arguments); }

using Json = nlohmann::ordered_json;

Json dumpOf(const std::filesystem::path& file) {
    const ToolRun run = cbrtool("dump --pictures " + quoted(file));
    return run.status == 0 ? Json::parse(run.out) : Json();
}

// Checks JSON documents against the JSON Schema in docs/ named `schema`: each of the `valid`
// files (quoted, apart) must match it, each of the `refused` ones must not.
ToolRun validated(const std::string& schema, const std::string& valid, const std::string& refused) {
    return shell(quoted(VATCRAFT_PYTHON) + " " + quoted(VATCRAFT_SOURCE_DIR "/tests/schema/validate-dumps.py") + " " +
                 quoted(std::filesystem::path(VATCRAFT_SOURCE_DIR "/docs") / schema) + " " + valid + " --refused " +
                 refused);
}

void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

class CbrTool : public ::testing::Test {
protected:
    void SetUp() override {
        // As the editor leaves it after start-up: every lane of all recipes on product 1.
        TestMenu menu(14);
        loadDefaultLaneData(*menu.library);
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

// One line a file, each starting with the file's name: those of good files on standard output,
// the others on standard error; the exit status is the worst of them.
TEST_F(CbrTool, CheckTellsOfEachFileByName) {
    Bytes damaged = bytes_;
    damaged[layout::productAt(4) + 9] ^= 1;
    writeFileBytes(dir_ / "bad.cbr", damaged);
    damaged = bytes_;
    damaged.resize(layout::pictureAt(2) + 50);
    writeFileBytes(dir_ / "short.cbr", damaged);
    const std::string good = file_.string(), bad = (dir_ / "bad.cbr").string(), cut = (dir_ / "short.cbr").string();
    const std::string missing = (dir_ / "missing.cbr").string();
    const std::string summary = ": OK: 16 of 40 products enabled, 2 user groups, 14 pictures\n";

    SplitRun run = shellApart(kTool + " check " + quoted(file_));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, good + summary);
    EXPECT_EQ(run.err, "");

    // A file cut short: the same words as the editor's message.
    run = shellApart(kTool + " check " + quoted(file_) + " " + quoted(dir_ / "bad.cbr") + " " +
                     quoted(dir_ / "short.cbr") + " " + quoted(file_));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, good + summary + good + summary);
    EXPECT_EQ(run.err, bad + ": File read failed. Product# 5 CRC error!\n" + cut +
                           ": File read failed. The file ends inside the record of image 3 at offset 45588\n");

    run = shellApart(kTool + " check " + quoted(dir_ / "missing.cbr") + " " + quoted(dir_ / "bad.cbr") + " " +
                     quoted(file_));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, good + summary);
    EXPECT_EQ(run.err, missing + ": cannot open: No such file or directory\n" + bad +
                           ": File read failed. Product# 5 CRC error!\n");
}

// Bigger than any menu file, or its JSON, whether a file (refused by its size, unread) or a pipe.
TEST_F(CbrTool, RefusesInputsFarLargerThanAMenu) {
    const std::filesystem::path huge = dir_ / "huge.cbr";
    { std::ofstream(huge) << "x"; }
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    struct Case {
        std::string line;
        std::string says;
    };
    const Case cases[] = {
        {kTool + " check " + quoted(huge),
         "huge.cbr: File read failed. The file is too large to be a menu file (67108865 bytes)\n"},
        {"head -c 67108865 /dev/zero | " + kTool + " check -",
         "-: File read failed. The file is too large to be a menu file (more than 67108864 bytes)\n"},
        {kTool + " build " + quoted(huge) + " " + quoted(dir_ / "out.cbr"),
         "cbrtool: '" + huge.string() +
             "': too large to be a menu's JSON (67108865 bytes; it takes at most 2097152)\n"},
        {"head -c 3000000 /dev/zero | " + kTool + " build - " + quoted(dir_ / "out.cbr"),
         "cbrtool: standard input: too large to be a menu's JSON (more than 2097152 bytes; it takes at most "
         "2097152)\n"},
    };
    for (const Case& c : cases) {
        const SplitRun run = shellApart(c.line);
        EXPECT_EQ(run.status, 1) << c.line;
        EXPECT_TRUE(run.err.ends_with(c.says)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out.cbr"));
}

// Every command checks that standard output took all it was given: a full disk is an error with
// its reason, never a success with an empty or partial dump.
TEST_F(CbrTool, EveryCommandReportsOutputThatCannotBeWritten) {
    TestMenu other(14);
    other.library->products[0].cookTemp = 300;
    writeFileBytes(dir_ / "other.cbr", writeToBytes(other));
    const std::string f = quoted(file_);
    ASSERT_EQ(shell(kTool + " dump --pictures " + f + " > " + quoted(dir_ / "menu.json")).status, 0);
    for (const std::string& arguments : {"dump " + f, "dump --pictures " + f, "check " + f, "check " + f + " " + f,
                                         "diff " + f + " " + quoted(dir_ / "other.cbr"), "roundtrip " + f + " -",
                                         "build " + quoted(dir_ / "menu.json") + " -", std::string("--help"),
                                         std::string("build --help"), std::string("--version")}) {
        const SplitRun run = shellApart(kTool + " " + arguments + " > /dev/full");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.err.ends_with("cbrtool: cannot write standard output: No space left on device\n"))
            << arguments << ": " << run.err;
    }
    // A reader that has gone: the pipe's end is an error too.
    const ToolRun closed = shell("(" + kTool + " dump --pictures " + f + "; echo \"exit $?\" >&2) | true");
    EXPECT_EQ(closed.out, "cbrtool: cannot write standard output: Broken pipe\nexit 2\n");
}

TEST_F(CbrTool, DumpGivesEveryRecordAsJson) {
    const ToolRun run = cbrtool("dump " + quoted(file_));
    ASSERT_EQ(run.status, 0) << run.out;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["header"]["groupsOffset"], layout::groupsAt(14));
    EXPECT_EQ(json["header"]["imageOffset"][13], layout::pictureAt(13));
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
    struct Case {
        std::string arguments;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"--help", 0, "Usage: cbrtool [OPTIONS] COMMAND"},
        {"--help", 0, "build [--base FILE] [--strict] JSON OUT"},
        {"--version", 0, "cbrtool 20.00.007\n"},
        {"check --help", 0, "Usage: cbrtool check [OPTIONS] FILE..."},
        {"build --help", 0, "--base FILE"},
        {"diff --help", 0, "-q,--quiet"},
        {"", 2, "cbrtool: no command given\nTry 'cbrtool --help'."},
        {"frobnicate x", 2, "cbrtool: unknown command 'frobnicate'"},
        {"--frobnicate", 2, "cbrtool: unknown option '--frobnicate'"},
        {"check", 2, "cbrtool: FILE is required\nTry 'cbrtool check --help'."},
        {"roundtrip a", 2, "OUT is required"},
        {"roundtrip a b c", 2, "not expected: c"},
        {"dump --colour " + quoted(file_), 2, "--colour"},
        {"check " + quoted(dir_ / "missing.cbr"), 2, "missing.cbr: cannot open: No such file or directory"},
        {"dump " + quoted(dir_.path()), 2, "cannot read: Is a directory"},
        {"dump --pictures", 2, "FILE is required"},
        {"build x", 2, "OUT is required"},
        {"diff a", 2, "B is required"},
        {"diff - -", 2, "not both"},
        {"diff " + quoted(file_) + " " + quoted(dir_ / "missing.cbr"), 2, "No such file or directory"},
        {"build " + quoted(dir_ / "missing.json") + " x.cbr", 2, "No such file or directory"},
        {"sheet x", 2, "FILES: At least 2 required"},
        {"sheet a b c d", 2, "FILES: At Most 3 required"},
        {"sheet --language Klingon " + quoted(file_) + " -", 2,
         "no language 'Klingon'; the languages are English, French"},
        {"sheet - - x.html", 2, "not both"},
        {"sheet " + quoted(dir_ / "missing.cbr") + " -", 2, "No such file or directory"},
        {"sheet " + quoted(file_) + " " + quoted(dir_ / "none" / "x.html"), 2, "cannot write"},
    };
    for (const Case& c : cases) {
        const ToolRun run = cbrtool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << ": " << run.out;
    }
    // "--" ends the options: what follows is a file, whatever its name.
    std::filesystem::copy_file(file_, dir_ / "--pictures");
    const ToolRun named = shell("cd " + quoted(dir_.path()) + " && " + kTool + " check -- --pictures");
    EXPECT_EQ(named.status, 0) << named.out;
    EXPECT_EQ(named.out, "--pictures: OK: 16 of 40 products enabled, 2 user groups, 14 pictures\n");
}

// `sheet A B` with OUT forgotten would put the page in place of B.
TEST_F(CbrTool, SheetIsNeverWrittenOverAMenu) {
    const std::filesystem::path other = dir_ / "other.cbr";
    writeFileBytes(other, bytes_);
    const ToolRun run = cbrtool("sheet " + quoted(file_) + " " + quoted(other));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "cbrtool: '" + other.string() + "' is a menu file; a sheet is not written over it\n");
    EXPECT_EQ(readFileBytes(other), bytes_);

    // A menu by another name, and a damaged one by its name.
    writeFileBytes(dir_ / "menu.html", bytes_);
    Bytes damaged = bytes_;
    damaged[layout::productAt(4) + 9] ^= 1;
    writeFileBytes(dir_ / "damaged.CBR", damaged);
    for (const char* name : {"menu.html", "damaged.CBR"}) {
        EXPECT_EQ(cbrtool("sheet " + quoted(file_) + " " + quoted(dir_ / name)).status, 2) << name;
        EXPECT_EQ(readFileBytes(dir_ / name), name[0] == 'm' ? bytes_ : damaged) << name;
    }

    // The file a link reaches is the one looked at: a link named *.html to a damaged menu guards the
    // menu. A second (hard) link of it loses its name to the page, and the menu keeps its bytes.
    std::filesystem::create_symlink("damaged.CBR", dir_ / "view.html");
    EXPECT_EQ(cbrtool("sheet " + quoted(file_) + " " + quoted(dir_ / "view.html")).status, 2);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "view.html"));
    std::filesystem::create_hard_link(dir_ / "damaged.CBR", dir_ / "hard.html");
    EXPECT_EQ(cbrtool("sheet " + quoted(file_) + " " + quoted(dir_ / "hard.html")).status, 0);
    EXPECT_EQ(readFileBytes(dir_ / "damaged.CBR"), damaged);

    // Any other file is replaced. Both pages are dated alike, so that they can be compared.
    writeText(dir_ / "old.html", std::string(300000, 'x'));
    const std::string dated = "SOURCE_DATE_EPOCH=1798761600 " + kTool + " sheet " + quoted(file_);
    EXPECT_EQ(shell(dated + " " + quoted(dir_ / "old.html")).status, 0);
    const std::string page = shell(dated + " -").out;
    EXPECT_EQ(readFileBytes(dir_ / "old.html"), Bytes(page.begin(), page.end()));
}

// Under a file-size limit (ulimit -f) every command that writes fails with the reason instead of
// dying of SIGXFSZ, and a page is saved as a menu is: the old page stays whole, a new one is not
// made.
TEST_F(CbrTool, FileSizeLimitIsAnErrorWithItsReason) {
    const std::string f = quoted(file_), old = quoted(dir_ / "old.html"), made = quoted(dir_ / "new.html"),
                      out = quoted(dir_ / "out.txt");
    writeText(dir_ / "old.html", std::string(300000, 'x'));
    ASSERT_EQ(shell(kTool + " dump --pictures " + f + " > " + quoted(dir_ / "menu.json")).status, 0);
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {"sheet " + f + " " + old, "cbrtool: cannot write " + old + ": File too large\n"},
        {"sheet " + f + " " + made, "cbrtool: cannot write " + made + ": File too large\n"},
        {"build " + quoted(dir_ / "menu.json") + " " + made, "cbrtool: cannot write " + made + ": File too large\n"},
        {"sheet " + f + " - > " + out, "cbrtool: cannot write standard output: File too large\n"},
        {"dump --pictures " + f + " > " + out, "cbrtool: cannot write standard output: File too large\n"},
        {"roundtrip " + f + " - > " + out, "cbrtool: cannot write standard output: File too large\n"},
    };
    for (const Case& c : cases) {
        // 100 blocks of 512 bytes: less than the page, the dump or the menu.
        const SplitRun run = shellApart("ulimit -f 100; " + kTool + " " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_TRUE(run.err.ends_with(c.says)) << c.arguments << ": " << run.err;  // after build's warnings
        EXPECT_EQ(readFileBytes(dir_ / "old.html"), Bytes(300000, 'x')) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "new.html")) << c.arguments;
    }
    EXPECT_EQ(dir_.entries().size(), 4u) << "a temporary file was left";
}

// A command that prints nothing does not fail on a closed standard output; one that prints does.
TEST_F(CbrTool, ClosedStandardOutputFailsOnlyWhatPrints) {
    const std::string f = quoted(file_), json = quoted(dir_ / "menu.json");
    ASSERT_EQ(shell(kTool + " dump --pictures " + f + " > " + json).status, 0);
    // The page says when it was made: both are dated alike, so that they can be compared.
    const std::string dated = "SOURCE_DATE_EPOCH=1798761600 " + kTool + " ";
    const std::string page = shell(dated + "sheet " + f + " -").out;
    struct Case {
        std::string arguments;
        std::string out;  // the file written
        Bytes bytes;
    };
    const Case cases[] = {
        {"roundtrip " + f + " " + quoted(dir_ / "a.cbr"), "a.cbr", bytes_},
        {"build " + json + " " + quoted(dir_ / "b.cbr"), "b.cbr", bytes_},
        {"sheet " + f + " " + quoted(dir_ / "c.html"), "c.html", Bytes(page.begin(), page.end())},
    };
    for (const Case& c : cases) {
        const ToolRun run = shell(dated + c.arguments + " >&-");
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.out;
        EXPECT_EQ(run.out.find("standard output"), std::string::npos) << c.arguments;
        EXPECT_EQ(readFileBytes(dir_ / c.out), c.bytes) << c.arguments;
    }
    for (const std::string& arguments : {"dump " + f, "check " + f, "roundtrip " + f + " -"}) {
        const ToolRun run = cbrtool(arguments + " >&-");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.out, "cbrtool: cannot write standard output: Bad file descriptor\n") << arguments;
    }
}

// A name with a line break, an escape or a tab must not print a line that reads as another
// file's: such names are printed in the shell's $'...' quoting, others as they are.
TEST_F(CbrTool, NamesWithControlCharactersAreQuoted) {
    const std::string lines = "bad\nname.cbr: OK", escape = "evil\x1b[2J\t'x\\.cbr";
    writeFileBytes(dir_ / lines, bytes_);
    Bytes damaged = bytes_;
    damaged[layout::productAt(4) + 9] ^= 1;
    writeFileBytes(dir_ / escape, damaged);
    const std::string summary = ": OK: 16 of 40 products enabled, 2 user groups, 14 pictures\n";
    const std::string folder = dir_.path().string() + "/";
    const auto word = [](const std::string& name) {
        std::string quotedWord = "'";
        for (char c : name) quotedWord += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quotedWord + "'";
    };
    SplitRun run = shellApart("cd " + quoted(dir_.path()) + " && " + kTool + " check " + word(lines) + " " +
                              word(escape) + " " + quoted(file_));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "$'bad\\nname.cbr: OK'" + summary + file_.string() + summary);
    EXPECT_EQ(run.err, "$'evil\\x1b[2J\\t\\'x\\\\.cbr': File read failed. Product# 5 CRC error!\n");

    // Messages on standard error, a name in a menu's own text included.
    run = shellApart(kTool + " dump " + quoted(dir_ / "gone\nmissing.cbr"));
    EXPECT_EQ(run.err, "cbrtool: $'" + folder + "gone\\nmissing.cbr': cannot open: No such file or directory\n");
    ASSERT_EQ(::mkfifo((dir_ / "pipe\n.cbr").c_str(), 0600), 0);
    run = shellApart(kTool + " roundtrip " + quoted(file_) + " " + quoted(dir_ / "pipe\n.cbr"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "cbrtool: cannot write $'" + folder +
                           "pipe\\n.cbr': Can not save file. \"pipe\\n.cbr\" is a pipe, not a file.\n");
}

// Read once, whole: a pipe, a FIFO and standard input read like a file.
TEST_F(CbrTool, ReadsPipesAndStandardInput) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const std::string f = quoted(file_);
    struct Case {
        std::string line, name;
    };
    for (const Case& c :
         {Case{kTool + " check - < " + f, "-"}, Case{"cat " + f + " | " + kTool + " check /dev/stdin", "/dev/stdin"},
          Case{"cat " + f + " | " + kTool + " check -", "-"},
          Case{"cat " + f + " > " + quoted(dir_ / "fifo") + " & " + kTool + " check " + quoted(dir_ / "fifo"),
               (dir_ / "fifo").string()}}) {
        const ToolRun run = shell(c.line);
        EXPECT_EQ(run.status, 0) << c.line;
        EXPECT_EQ(run.out, c.name + ": OK: 16 of 40 products enabled, 2 user groups, 14 pictures\n") << c.line;
    }
    const ToolRun invalid = shell("head -c 1000 " + f + " | " + kTool + " check -");
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "-: File read failed. The file ends inside the record of product 2 at offset 992\n");
}

TEST_F(CbrTool, WritesToStandardOutputButReplacesOnlyFiles) {
    const ToolRun piped = shell(kTool + " roundtrip - - < " + quoted(file_) + " > " + quoted(dir_ / "out.cbr"));
    EXPECT_EQ(piped.status, 0) << piped.out;
    EXPECT_EQ(readFileBytes(dir_ / "out.cbr"), bytes_);
    // What is wrong goes to standard error: standard output is the menu.
    const ToolRun invalid = shell("head -c 1000 " + quoted(file_) + " | " + kTool + " roundtrip - - 2>/dev/null");
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "");

    // Never a pipe, a FIFO or a device in place of a file: refused, and nothing waits for a reader.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.cbr").c_str(), 0600), 0);
    struct Case {
        std::string line;
        const char* says;
    };
    const Case cases[] = {
        // Standard output is the pipe that this test reads.
        {kTool + " roundtrip " + quoted(file_) + " /dev/stdout",
         "Can not save file. \"stdout\" is a pipe, not a file."},
        {kTool + " roundtrip " + quoted(file_) + " " + quoted(dir_ / "fifo.cbr"),
         "Can not save file. \"fifo.cbr\" is a pipe, not a file."},
        {kTool + " roundtrip " + quoted(file_) + " /dev/null", "Can not save file. \"null\" is a device, not a file."},
    };
    for (const Case& c : cases) {
        const ToolRun run = shell(c.line);
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "fifo.cbr"));
}

TEST(CbrToolCheck, CountsUserGroupsAsTheEditorDoes) {
    TempDir dir;
    struct Case {
        std::uint8_t groupCount;
        const char* says;
    };
    for (const Case c : {Case{0, "no user groups"}, Case{1, "1 user group,"}, Case{8, "no user groups"},
                         Case{200, "no user groups"}}) {
        TestMenu menu(1);
        menu.groups->groupCount = c.groupCount;
        writeFileBytes(dir / "menu.cbr", writeToBytes(menu));
        const ToolRun run = cbrtool("check " + quoted(dir / "menu.cbr"));
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.says), std::string::npos) << int(c.groupCount) << ": " << run.out;
    }
}

// A menu as the editor leaves it after start-up, with carried bytes that only a file made
// elsewhere has: the dump must bring every one of them back.
TestMenu startedMenu(int images) {
    TestMenu menu(images);
    loadDefaultLaneData(*menu.library);
    for (Product& p : menu.library->products)
        if (p.imageIndex >= images) p.imageIndex = 0;
    Product& p = menu.library->products[9];
    p.reserved607[5] = 0xA5;
    p.reserved591 = 7;
    menu.library->config.reserved3 = 3;
    menu.groups->reserved2251[40] = 0x5A;
    menu.library->laneProduct.laneProduct[6][23] = 39;
    return menu;
}

TEST(CbrToolBuild, DumpWithPicturesBuildsTheSameBytes) {
    TempDir dir;
    for (int images : {14, 1, 40}) {
        SCOPED_TRACE(images);
        TestMenu menu = startedMenu(images);
        const Bytes bytes = writeToBytes(menu);
        writeFileBytes(dir / "a.cbr", bytes);
        const std::string a = quoted(dir / "a.cbr");
        // Into a file through the safe save, and to standard output.
        const ToolRun toFile =
            shell(kTool + " dump --pictures " + a + " | " + kTool + " build - " + quoted(dir / "b.cbr"));
        EXPECT_EQ(toFile.status, 0);
        EXPECT_EQ(toFile.out, "") << "no warnings for the editor's own values";
        EXPECT_EQ(readFileBytes(dir / "b.cbr"), bytes);
        const ToolRun toOutput = shell(kTool + " dump --pictures " + a + " > " + quoted(dir / "a.json") + " && " +
                                       kTool + " build " + quoted(dir / "a.json") + " - > " + quoted(dir / "c.cbr"));
        EXPECT_EQ(toOutput.status, 0) << toOutput.out;
        EXPECT_EQ(readFileBytes(dir / "c.cbr"), bytes);
    }
}

// A dump without --pictures names each picture by its checksum alone: build takes those pictures
// from the menu file given as the base, and without one refuses rather than blank them.
TEST(CbrToolBuild, PicturesByChecksumComeFromTheBaseFile) {
    TempDir dir;
    TestMenu menu = startedMenu(4);
    const Bytes bytes = writeToBytes(menu);
    writeFileBytes(dir / "a.cbr", bytes);
    const std::string a = quoted(dir / "a.cbr"), b = quoted(dir / "b.cbr");
    ToolRun run = shell(kTool + " dump " + a + " | " + kTool + " build - " + b);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "cbrtool: pictures.pixelCrc16: pictures 1 to 4 have a checksum but no pixels: dump with --pictures, or "
              "build with --base and the menu file they come from\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "b.cbr"));

    run = shell(kTool + " dump " + a + " | " + kTool + " build --base " + a + " - " + b);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(readFileBytes(dir / "b.cbr"), bytes);

    // A script drops picture 2 and changes a name: the pictures after it are found by checksum.
    Json json = Json::parse(cbrtool("dump " + a).out);
    json["pictures"]["pixelCrc16"].erase(1);
    json["pictures"]["count"] = 3;
    json["products"][0]["names"]["German"] = "POMMES";
    writeText(dir / "changed.json", json.dump());
    run = cbrtool("build --base " + a + " " + quoted(dir / "changed.json") + " " + b);
    EXPECT_EQ(run.status, 0) << run.out;
    run = cbrtool("diff " + a + " " + b);
    EXPECT_EQ(run.out.substr(run.out.find("pictures count")),
              "pictures count: 4 -> 3\nimage 2: pixels differ\nimage 3: pixels differ\nimage 4: only in the first\n");
    const Json built = dumpOf(dir / "b.cbr");
    const Json original = dumpOf(dir / "a.cbr");
    EXPECT_EQ(built["pictures"]["pixels"][1], original["pictures"]["pixels"][2]);
    EXPECT_EQ(built["pictures"]["pixels"][2], original["pictures"]["pixels"][3]);

    // A checksum that no picture of the base has.
    json["pictures"]["pixelCrc16"][2] = (json["pictures"]["pixelCrc16"][2].get<int>() + 1) % 65536;
    writeText(dir / "changed.json", json.dump());
    run = cbrtool("build --base " + a + " " + quoted(dir / "changed.json") + " " + quoted(dir / "c.cbr"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "cbrtool: pictures.pixelCrc16[2]: " + json["pictures"]["pixelCrc16"][2].dump() +
                           ": no picture of " + a + " has this checksum\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "c.cbr"));

    // Nothing but a count: the default menu with that many blank pictures, as before.
    writeText(dir / "count.json", R"({"pictures": {"count": 3}})");
    ASSERT_EQ(cbrtool("build " + quoted(dir / "count.json") + " " + b).status, 0);
    EXPECT_EQ(std::filesystem::file_size(dir / "b.cbr"), layout::fileSize(3));
}

TEST(CbrToolBuild, RefusesWhatTheFileCannotHold) {
    TempDir dir;
    TestMenu menu = startedMenu(2);
    writeFileBytes(dir / "a.cbr", writeToBytes(menu));
    const Json dump = dumpOf(dir / "a.cbr");
    ASSERT_FALSE(dump.is_null());
    struct Case {
        std::function<void(Json&)> change;
        std::string says;
    };
    const Case cases[] = {
        {[](Json& j) { j["products"][3]["names"]["French"] = std::string(61, 'A'); },
         "products[3].names.French: 61 bytes, the field holds 57"},
        {[](Json& j) {
             j["groups"]["slots"][2]["names"]["Russian"] =
                 "\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416";
         },
         "groups.slots[2].names.Russian: 28 bytes, the field holds 27"},
        {[](Json& j) { j["products"][6]["cookTime"] = 70000; },
         "products[6].cookTime: 70000 does not fit the field (0 to 65535)"},
        {[](Json& j) { j["products"][0]["cookFlex"] = -1; },
         "products[0].cookFlex: -1 does not fit the field (0 to 255)"},
        {[](Json& j) { j["config"]["temperatureUnit"] = "F"; },
         "config.temperatureUnit: expected a whole number from 0 to 255"},
        {[](Json& j) { j["products"][2]["cookTemperature"] = 350; }, "products[2].cookTemperature: no such field"},
        {[](Json& j) { j["products"].erase(39); }, "products: expected an array of 40 entries"},
        {[](Json& j) { j["products"][4]["number"] = 9; }, "products[4].number: 9, but this entry is 5"},
        {[](Json& j) {
             j["laneProduct"]["blocks"][2] = Json::array({1, 2});
         },
         "laneProduct.blocks[2]: expected 24 whole numbers, the field holds 24"},
        {[](Json& j) { j["pictures"]["count"] = 3; }, "pictures.count: 3, but pictures.pixels holds 2"},
        {[](Json& j) { j["pictures"]["pixels"][1][5] = "7fff"; },
         "pictures.pixels[1][5]: expected 280 hex digits, 4 per pixel"},
        {[](Json& j) {
             j["pictures"]["pixels"][0][0] = "8000" + j["pictures"]["pixels"][0][0].get<std::string>().substr(4);
         },
         "pictures.pixels[0][0]: pixel 0 has its top bit set, which a picture does not keep"},
        {[](Json& j) {
             j["pictures"] = Json{{"count", 0}};
         },
         "pictures.count: 0, a menu file holds 1 to 40 pictures"},
        {[](Json& j) { j["formatVersion"] = 2; }, "formatVersion: 2: this cbrtool reads format version 1"},
        // Derived fields that contradict what they are derived from.
        {[](Json& j) { j["config"]["temperatureUnitName"] = "Celsius"; },
         "config.temperatureUnitName: \"Celsius\", but temperatureUnit 1 is Fahrenheit"},
    };
    for (const Case& c : cases) {
        Json changed = dump;
        c.change(changed);
        writeText(dir / "in.json", changed.dump());
        const ToolRun run = cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "out.cbr"));
        EXPECT_EQ(run.status, 1) << c.says;
        EXPECT_EQ(run.out, "cbrtool: " + c.says + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cbr")) << c.says;
    }
    // Left out, the derived fields are derived again.
    Json underived = dump;
    underived["config"].erase("temperatureUnitName");
    underived["pictures"].erase("pixelCrc16");
    underived["pictures"].erase("count");
    writeText(dir / "in.json", underived.dump());
    EXPECT_EQ(cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "out.cbr")).status, 0);
    EXPECT_EQ(readFileBytes(dir / "out.cbr"), readFileBytes(dir / "a.cbr"));
    // Pixels changed beside the checksum of those before: refused, with the checksum they have.
    underived["pictures"]["pixels"][1][0] = "7fff" + dump["pictures"]["pixels"][1][0].get<std::string>().substr(4);
    writeText(dir / "in.json", underived.dump());
    ASSERT_EQ(cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "out.cbr")).status, 0);
    const Json changed = dumpOf(dir / "out.cbr")["pictures"]["pixelCrc16"][1];
    ASSERT_NE(changed, dump["pictures"]["pixelCrc16"][1]);
    underived["pictures"]["pixelCrc16"] = dump["pictures"]["pixelCrc16"];
    writeText(dir / "in.json", underived.dump());
    std::filesystem::remove(dir / "out.cbr");
    const ToolRun contradicted = cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "out.cbr"));
    EXPECT_EQ(contradicted.status, 1);
    EXPECT_EQ(contradicted.out, "cbrtool: pictures.pixelCrc16[1]: " + dump["pictures"]["pixelCrc16"][1].dump() +
                                    ", but the pixels of picture 2 have the checksum " + changed.dump() +
                                    " (leave pixelCrc16 out where the pixels change)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.cbr"));
    writeText(dir / "in.json", "{\"products\": [");
    const ToolRun notJson = cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "out.cbr"));
    EXPECT_EQ(notJson.status, 1);
    EXPECT_NE(notJson.out.find("is not JSON: parse error at line 1"), std::string::npos) << notJson.out;
}

// "0,0,...,0", `count` of them.
std::string zeros(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += i ? ",0" : "0";
    return text;
}

// JSON that a dump could never be: refused with what and where, never a crash and never the last
// of two keys winning in silence.
TEST(CbrToolBuild, RefusesJsonNoMenuHasWithItsPlace) {
    TempDir dir;
    struct Case {
        std::string json;
        std::string says;
    };
    const Case cases[] = {
        {R"({"config":1e400})", "config: the number 1e400 is too large (line 1, column 15)"},
        {R"({"config": {"temperatureUnit": -1e400}})",
         "config.temperatureUnit: the number -1e400 is too large (line 1, column 37)"},
        {"{\"products\": [\n  " + std::string(100000, '7') + "]}",
         "products[0]: the number 777777777777777777777777... (100000 characters) is too large (line 2, column "
         "100002)"},
        {R"({"config":{"temperatureUnit":1,"temperatureUnit":0}})",
         "config: the key \"temperatureUnit\" is given twice (line 1, column 48)"},
        {"{\"pictures\": {\"count\": 1},\n \"pictures\": {\"count\": 2}}",
         "JSON: the key \"pictures\" is given twice (line 2, column 11)"},
        {R"({"products": [{}, {"names": {"French": "A", "French": "B"}}]})",
         "products[1].names: the key \"French\" is given twice (line 1, column 52)"},
        {R"({"groups": {"slots": [{"names": {"English": ["X"]}}]}})",
         "groups.slots[0].names.English: nested deeper than a menu's JSON (5 levels) (line 1, column 45)"},
        {std::string(60000, '[') + std::string(60000, ']'),
         "[0][0][0][0][0]: nested deeper than a menu's JSON (5 levels) (line 1, column 6)"},
        {"{\"header\": [" + zeros(20000) + "]}",
         "header[16382]: more values than a menu's JSON holds (16384 at most) (line 1, column 32778)"},
        // The parser stops at a NUL byte as at the end: what follows is not white space.
        {std::string("{}\0garbage", 10),
         "JSON: more than white space after the JSON text, from a NUL byte on (line 1, column 3)"},
        {std::string("{\"config\": {}}\n  \0\n", 19),
         "JSON: more than white space after the JSON text, from a NUL byte on (line 2, column 3)"},
    };
    for (const Case& c : cases) {
        writeText(dir / "in.json", c.json);
        const ToolRun run = cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "out.cbr"));
        EXPECT_EQ(run.status, 1) << c.says;
        EXPECT_EQ(run.out, "cbrtool: " + c.says + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cbr")) << c.says;
    }
}

TEST(CbrToolBuild, WritesWhatTheEditorWouldRefuseWithWarnings) {
    TempDir dir;
    TestMenu menu = startedMenu(14);
    writeFileBytes(dir / "a.cbr", writeToBytes(menu));
    Json json = dumpOf(dir / "a.cbr");
    json["products"][3]["cookTemp"] = 600;
    json["products"][4]["names"]["German"] = "BRAT\u20AC";
    json["products"][7]["names"]["English"] = json["products"][0]["names"]["English"];
    json["groups"]["slots"][1]["names"]["Spanish"] = "todas las recetas";
    json["laneProduct"]["blocks"][0][4] = 0;
    json["laneProduct"]["blocks"][0][8] = 21;  // a product switched off
    json["laneProduct"]["blocks"][3][1] = 41;
    writeText(dir / "in.json", json.dump());
    const ToolRun run = cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "b.cbr"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(
        run.out,
        "cbrtool: warning: products[3].cookTemp: 600: Value is out of valid range! Valid range is from 32°F to 375°F\n"
        "cbrtool: warning: products[4].names.German: the editor takes two lines at most, of 9 characters that the "
        "display can show\n"
        "cbrtool: warning: products[7].names.English: the same name as products[0]: Product name is duplicated!\n"
        "cbrtool: warning: groups.slots[1].names.Spanish: \"todas las recetas\" group name is reserved!\n"
        "cbrtool: warning: laneProduct.blocks[0]: no product on lane 3 of all recipes: Select Product In All Lanes \n"
        "cbrtool: warning: laneProduct.blocks[0][8]: 21: lane 5 of all recipes has a product that is switched off: "
        "Select Product In All Lanes \n"
        "cbrtool: warning: laneProduct.blocks[3][1]: 41: there are 40 products\n");
    // --strict: the same lines, now as errors, and nothing written.
    const ToolRun strict = cbrtool("build --strict " + quoted(dir / "in.json") + " " + quoted(dir / "strict.cbr"));
    EXPECT_EQ(strict.status, 1);
    std::string asErrors = run.out;
    for (std::size_t at; (at = asErrors.find("warning: ")) != std::string::npos;) asErrors.erase(at, 9);
    EXPECT_EQ(strict.out, asErrors);
    EXPECT_FALSE(std::filesystem::exists(dir / "strict.cbr"));

    const ToolRun diff = cbrtool("diff " + quoted(dir / "a.cbr") + " " + quoted(dir / "b.cbr"));
    EXPECT_EQ(diff.out,
              "product 4 cookTemp: 350 -> 600\n"
              "product 5 name.German: \"HAEHNCHEN\\nFLUEGEL\" -> \"BRAT€\"\n"
              "product 8 name.English: \"CHURROS\" -> \"FRENCH\\nFRIES\"\n"
              "group 1 name.Spanish: \"DESAYUNO\" -> \"todas las recetas\"\n"
              "ALL RECIPE lane 3: product 1 (FRENCH FRIES) -> none\n"
              "ALL RECIPE lane 5: product 1 (FRENCH FRIES) -> product 21\n"
              "CHANGEOVER lane 1 second byte: none -> product 41 (no such product)\n");
}

TEST(CbrToolDiff, EqualChangedAndUnreadable) {
    TempDir dir;
    TestMenu menu = startedMenu(14);
    menu.library->products[0].groupMask = 0b0010;  // in BREAKFAST
    writeFileBytes(dir / "a.cbr", writeToBytes(menu));
    writeFileBytes(dir / "same.cbr", writeToBytes(menu));
    menu.library->products[2].cookTemp = 360;
    std::strcpy(menu.library->products[4].name[LangGerman], "WURST");
    menu.images[3] = patternPicture(30);
    menu.library->laneProduct.laneProduct[2][8] = 17;
    menu.library->laneProduct.laneProduct[0][0] = 5;
    menu.library->laneProduct.laneProduct[0][1] = 0;
    menu.library->products[0].groupMask = 0b1101;  // leaves BREAKFAST, joins LUNCH and CHANGEOVER, bit 0
    menu.groups->groupOn[2] = 1;
    menu.images.push_back(patternPicture(31));
    writeFileBytes(dir / "b.cbr", writeToBytes(menu));
    const std::string a = quoted(dir / "a.cbr"), b = quoted(dir / "b.cbr");

    ToolRun run = cbrtool("diff " + a + " " + quoted(dir / "same.cbr"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    run = shell(kTool + " diff - " + a + " < " + a);
    EXPECT_EQ(run.status, 0);
    // --quiet: the exit status alone.
    for (const auto& [other, status] : {std::pair{quoted(dir / "same.cbr"), 0}, std::pair{b, 1}}) {
        run = cbrtool("diff --quiet " + a + " " + other);
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.out, "");
    }

    // In the editor's words: lanes by their group and products by their names, memberships as
    // joining and leaving; the offsets that one picture more moves only with --all.
    const std::string lines =
        "product 1 groupMask bit 0: 0 -> 1\n"
        "product 1 (FRENCH FRIES) leaves BREAKFAST\n"
        "product 1 (FRENCH FRIES) joins LUNCH\n"
        "product 1 (FRENCH FRIES) joins CHANGEOVER\n"
        "product 3 cookTemp: 350 -> 360\n"
        "product 5 name.German: \"HAEHNCHEN\\nFLUEGEL\" -> \"WURST\"\n"
        "group 2 groupOn: 0 -> 1\n"
        "ALL RECIPE lane 1: product 1 (FRENCH FRIES) -> product 5 (CHICKEN WINGS)\n"
        "ALL RECIPE lane 1 second byte: product 1 (FRENCH FRIES) -> none\n"
        "LUNCH lane 5: none -> product 17 (POTATO WEDGES)\n"
        "pictures count: 14 -> 15\n"
        "image 4: pixels differ\n"
        "image 15: only in the second\n";
    run = cbrtool("diff " + a + " " + b);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, lines);
    run = cbrtool("diff --all " + a + " " + b);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "header imageOffset[14]: 0 -> 163404\n"
              "header groupsOffset: 163598 -> 173416\n"
              "header laneProductOffset: 163404 -> 173222\n"
              "config imageCount: 14 -> 15\n" +
                  lines);

    // --json: the same differences, each with its place and both values.
    const SplitRun json = shellApart(kTool + " diff --json " + a + " " + b);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, "");
    const Json document = Json::parse(json.out);
    EXPECT_EQ(document["equal"], false);
    std::string jsonLines;
    for (const Json& d : document["differences"]) jsonLines += d["line"].get<std::string>() + "\n";
    EXPECT_EQ(jsonLines, lines);
    const Json& differences = document["differences"];
    EXPECT_EQ(differences[1], Json::parse(R"j({"record": "membership", "product": 1, "group": 1, "field": "groupMask",
        "a": true, "b": false, "line": "product 1 (FRENCH FRIES) leaves BREAKFAST"})j"));
    EXPECT_EQ(differences[4], Json::parse(R"j({"record": "product", "product": 3, "field": "cookTemp", "a": 350,
        "b": 360, "line": "product 3 cookTemp: 350 -> 360"})j"));
    EXPECT_EQ(differences[9], Json::parse(R"j({"record": "lane", "group": 2, "lane": 5, "byte": 8, "field": "byte 8",
        "a": 0, "b": 17, "line": "LUNCH lane 5: none -> product 17 (POTATO WEDGES)"})j"));
    EXPECT_EQ(differences[12]["a"], nullptr);
    EXPECT_EQ(Json::parse(cbrtool("diff --json " + a + " " + quoted(dir / "same.cbr")).out)["differences"],
              Json::array());

    Bytes damaged = readFileBytes(dir / "a.cbr");
    damaged[layout::productAt(0) + 48] ^= 1;
    writeFileBytes(dir / "bad.cbr", damaged);
    run = cbrtool("diff " + a + " " + quoted(dir / "bad.cbr"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "cbrtool: '" + (dir / "bad.cbr").string() + "': File read failed. Product# 1 CRC error!\n");
}

}  // namespace

namespace {

struct Cost {
    int status = -1;
    double seconds = 0;
    long peakKilobytes = 0;
};

// Runs cbrtool with `arguments`, standard input the file `input` or with `piped` a pipe from it,
// and measures it from outside.
Cost measured(const std::string& arguments, const std::filesystem::path& input = "/dev/null", bool piped = false) {
    const std::string probe = quoted(PEAK_PROBE_PATH) + " " + kTool + " " + arguments;
    const ToolRun run = shell(piped ? "cat " + quoted(input) + " | " + probe : probe + " < " + quoted(input));
    Cost cost;
    std::istringstream(run.out) >> cost.seconds >> cost.peakKilobytes >> cost.status;
    return cost;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

// Inputs at the largest size build takes, shaped to cost the most, from a file and from a pipe:
// each is answered in a moment, within memory a small multiple of its size. Read whole into memory as they came, a 2
// MiB object of keys took 40 s and nesting 40 times its size.
TEST(CbrToolBuild, HostileJsonCostsLittleTimeAndMemory) {
    TempDir dir;
    const std::size_t size = 2u << 20;
    const auto filled = [&](std::string open, const std::string& item, const std::string& close) {
        while (open.size() + item.size() + close.size() <= size) open += item;
        return open + close;
    };
    std::string keys = "{\"header\": {";
    for (int k = 0; keys.size() < size - 40; ++k) keys += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":0";
    keys += "}}";
    const std::pair<const char*, std::string> inputs[] = {
        {"keys", keys},
        {"nesting", std::string(size / 2, '[') + std::string(size / 2, ']')},
        {"numbers", "[" + zeros(size / 2 - 1) + "]"},
        {"one string", filled("{\"header\": \"", "x", "\"}")},
        {"escapes", filled("{\"header\": \"", "\\u00e9", "\"}")},
    };
    const Cost baseline = measured("--version");
    for (const auto& [name, text] : inputs) {
        SCOPED_TRACE(name);
        ASSERT_LE(text.size(), size);
        writeText(dir / "in.json", text);
        for (const Cost& cost : {measured("build - " + quoted(dir / "out.cbr"), dir / "in.json"),
                                 measured("build - " + quoted(dir / "out.cbr"), dir / "in.json", true)}) {
            EXPECT_LE(cost.status, 1);
            EXPECT_LT(cost.seconds, 2.0);
            if (!kSanitized) {
                EXPECT_LT(cost.peakKilobytes - baseline.peakKilobytes, long(6 * size / 1024)) << "kilobytes";
            }
        }
    }
}

// Every form a dump takes, of menus as the editor writes them and of files made elsewhere with any
// byte in any field, matches the schema in docs/; and the schema is strict enough to refuse a
// dump with a field missing, added, or out of its range.
TEST(CbrToolDump, MatchesTheSchema) {
    TempDir dir;
    std::vector<std::pair<std::string, Bytes>> files;
    {
        TestMenu menu(14);
        files.emplace_back("default", writeToBytes(menu));
    }
    {
        TestMenu menu = startedMenu(40);
        files.emplace_back("forty-pictures", writeToBytes(menu));
        files.emplace_back("older-form", olderForm(files.back().second));
    }
    for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
        // Every byte of every record the same, the CRCs made to match: names that are no UTF-8,
        // counts past their ranges, every lane on a product that does not exist.
        TestMenu menu(1);
        std::memset(&menu.library->config, fill, sizeof menu.library->config);
        std::memset(menu.library->products, fill, sizeof menu.library->products);
        std::memset(&menu.library->laneProduct, fill, sizeof menu.library->laneProduct);
        std::memset(menu.groups.get(), fill, sizeof *menu.groups);
        menu.groups->groupCount = fill;  // written + 1
        Bytes bytes = writeToBytes(menu);
        files.emplace_back(fill ? "all-ff" : "all-zero", bytes);
    }
    std::string valid, refused;
    for (const auto& [name, bytes] : files) {
        writeFileBytes(dir / (name + ".cbr"), bytes);
        for (const char* form : {"", "--pictures "}) {
            const std::filesystem::path json = dir / (name + (*form ? "-pictures" : "") + ".json");
            const ToolRun run = shell(kTool + " dump " + form + quoted(dir / (name + ".cbr")) + " > " + quoted(json));
            ASSERT_EQ(run.status, 0) << name << ": " << run.out;
            valid += " " + quoted(json);
        }
    }
    const Json dump = dumpOf(dir / "default.cbr");
    ASSERT_TRUE(dump.is_object());
    const std::pair<const char*, std::function<void(Json&)>> changes[] = {
        {"no-version", [](Json& j) { j.erase("formatVersion"); }},
        {"added-field", [](Json& j) { j["products"][3]["cookTemperature"] = 350; }},
        {"missing-field", [](Json& j) { j["groups"]["slots"][2].erase("groupOn"); }},
        {"byte-too-large", [](Json& j) { j["config"]["temperatureUnit"] = 256; }},
        {"negative", [](Json& j) { j["products"][0]["cookTime"] = -1; }},
        {"not-whole", [](Json& j) { j["products"][0]["cookTime"] = 1.5; }},
        {"products-39", [](Json& j) { j["products"].erase(39); }},
        {"name-too-long", [](Json& j) { j["products"][0]["names"]["German"] = std::string(59, 'A'); }},
        {"short-row", [](Json& j) { j["pictures"]["pixels"][0][0] = std::string(276, '0'); }},
        {"top-bit", [](Json& j) { j["pictures"]["pixels"][0][3] = "8000" + std::string(276, '0'); }},
        {"lane-block-short", [](Json& j) { j["laneProduct"]["blocks"][7].erase(23); }},
    };
    for (const auto& [name, change] : changes) {
        Json changed = dump;
        change(changed);
        writeText(dir / (std::string(name) + ".json"), changed.dump());
        refused += " " + quoted(dir / (std::string(name) + ".json"));
    }
    const ToolRun check = validated("menu-dump.schema.json", valid, refused);
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "");
}

namespace {

// A menu as the editor leaves it after start-up, sound by every rule, and the same with one thing
// the editor would refuse.
std::filesystem::path soundMenu(const std::filesystem::path& dir, const std::string& name,
                                const std::function<void(TestMenu&)>& change = {}) {
    TestMenu menu(14);
    loadDefaultLaneData(*menu.library);
    if (change) change(menu);
    writeFileBytes(dir / name, writeToBytes(menu));
    return dir / name;
}

}  // namespace

// check judges a menu that reads by the rules build warns with: what the editor would refuse, one
// warning line each on standard error, the count in place of OK, status 1 only with --strict.
TEST(CbrToolCheck, JudgesByTheEditorsRules) {
    TempDir dir;
    const std::filesystem::path sound = soundMenu(dir.path(), "sound.cbr");
    struct Case {
        const char* name;
        std::function<void(TestMenu&)> change;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"hot.cbr",
         [](TestMenu& m) { m.library->products[2].cookTemp = 600; },
         {"products[2].cookTemp: 600: Value is out of valid range! Valid range is from 32°F to 375°F"}},
        {"lanes.cbr",
         [](TestMenu& m) { std::memset(m.library->laneProduct.laneProduct[0], 0, kLaneBlockBytes); },
         {"laneProduct.blocks[0]: no product on lane 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 of all recipes: Select "
          "Product In All Lanes "}},
        {"nameless.cbr",
         [](TestMenu& m) {
             m.library->products[25].productEnabled = 1;
             m.library->products[25].aifEnabled = 1;
         },
         {"products[25].names: enabled without a name in any language: the editor switches it off when it saves"}},
        {"unnamed-group.cbr",
         [](TestMenu& m) {
             std::memset(m.groups->groupName[LangSpanish][2], 0, kGroupNameWidth);
             std::memset(m.groups->groupName[LangKatakana][2], 0, kGroupNameWidth);
         },
         {"groups.slots[2].names: no name in Spanish, Katakana: the editor refuses to save in that input language: Can "
          "not save file. Group 2 name is empty!"}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = soundMenu(dir.path(), c.name, c.change);
        std::string err;
        for (const std::string& w : c.warnings) err += file.string() + ": warning: " + w + "\n";
        // Product 26 of the nameless menu is enabled too.
        const std::string enabled = std::string(c.name) == "nameless.cbr" ? "18" : "17";
        SplitRun run = shellApart(kTool + " check " + quoted(file));
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(run.out,
                  file.string() + ": 1 warning: " + enabled + " of 40 products enabled, 3 user groups, 14 pictures\n");
        EXPECT_EQ(run.err, err) << c.name;
        // --strict: the same lines, and status 1; a sound file beside it changes nothing.
        run = shellApart(kTool + " check --strict " + quoted(sound) + " " + quoted(file));
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, err) << c.name;
    }
    const SplitRun run = shellApart(kTool + " check --strict " + quoted(sound));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, sound.string() + ": OK: 17 of 40 products enabled, 3 user groups, 14 pictures\n");
    EXPECT_EQ(run.err, "");

    // The menu that build makes of '{}' is one the editor would refuse, and check says so.
    const ToolRun built = shell("echo '{}' | " + kTool + " build - " + quoted(dir / "empty.cbr"));
    EXPECT_EQ(built.status, 0);
    const SplitRun empty = shellApart(kTool + " check --strict " + quoted(dir / "empty.cbr"));
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("Select Product In All Lanes"), std::string::npos) << empty.err;
}

// One document on standard output, with every file's name, size, checksum, summary, warnings and
// error, and the exit status of the lines; diff's with each difference's place and values. Both
// match their schemas in docs/, which refuse what they do not describe.
TEST(CbrToolJson, CheckAndDiffDocuments) {
    TempDir dir;
    const std::filesystem::path sound = soundMenu(dir.path(), "sound.cbr");
    const std::filesystem::path hot =
        soundMenu(dir.path(), "hot.cbr", [](TestMenu& m) { m.library->products[2].cookTemp = 600; });
    Bytes damaged = readFileBytes(sound);
    damaged[layout::productAt(4) + 9] ^= 1;
    writeFileBytes(dir / "bad.cbr", damaged);

    SplitRun run =
        shellApart(kTool + " check --json " + quoted(sound) + " " + quoted(hot) + " " + quoted(dir / "bad.cbr") + " " +
                   quoted(dir / "missing.cbr") + " > " + quoted(dir / "check.json"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "");
    const Json check = Json::parse(std::ifstream(dir / "check.json"));
    EXPECT_EQ(check["status"], 2);
    ASSERT_EQ(check["files"].size(), 4u);
    const Json& good = check["files"][0];
    EXPECT_EQ(good["name"], sound.string());
    EXPECT_EQ(good["bytes"], layout::fileSize(14));
    const std::string sum = shell("sha256sum " + quoted(sound)).out;
    EXPECT_EQ(good["sha256"], sum.substr(0, 64));
    EXPECT_EQ(good["summary"], Json::parse(R"j({"line": "OK: 17 of 40 products enabled, 3 user groups, 14 pictures",
        "productsEnabled": 17, "userGroups": 3, "pictures": 14})j"));
    EXPECT_EQ(good["warnings"], Json::array());
    EXPECT_EQ(check["files"][1]["warnings"], Json::parse(R"j([{"path": "products[2].cookTemp",
        "message": "600: Value is out of valid range! Valid range is from 32°F to 375°F"}])j"));
    EXPECT_EQ(check["files"][2]["reads"], false);
    EXPECT_EQ(check["files"][2]["error"], "File read failed. Product# 5 CRC error!");
    EXPECT_EQ(check["files"][3]["error"], "cannot open: No such file or directory");
    // The status of the lines, --strict included.
    EXPECT_EQ(shellApart(kTool + " check --json --strict " + quoted(sound) + " " + quoted(hot)).status, 1);
    EXPECT_EQ(shellApart(kTool + " check --json " + quoted(sound) + " " + quoted(hot)).status, 0);

    run = shellApart(kTool + " diff --json " + quoted(sound) + " " + quoted(hot) + " > " + quoted(dir / "diff.json"));
    EXPECT_EQ(run.status, 1);
    run = shellApart(kTool + " diff --json --quiet " + quoted(sound) + " " + quoted(sound) + " > " +
                     quoted(dir / "equal.json"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Json::parse(std::ifstream(dir / "equal.json"))["equal"], true);

    // The schemas refuse documents with a field missing or added.
    Json noSum = check;
    noSum["files"][0].erase("sha256");
    writeText(dir / "no-sum.json", noSum.dump());
    Json diff = Json::parse(std::ifstream(dir / "diff.json"));
    diff["differences"][0]["where"] = 1;
    writeText(dir / "added.json", diff.dump());
    for (const ToolRun& result :
         {validated("menu-check.schema.json", quoted(dir / "check.json"), quoted(dir / "no-sum.json")),
          validated("menu-diff.schema.json", quoted(dir / "diff.json") + " " + quoted(dir / "equal.json"),
                    quoted(dir / "added.json"))}) {
        EXPECT_EQ(result.status, 0) << result.out;
        EXPECT_EQ(result.out, "");
    }
}

// set: each assignment as the editor takes the same entry, in order, and the menu saved in place,
// or as OUT with FILE left as it was.
TEST(CbrToolSet, ChangesValuesAsTheEditorDoes) {
    TempDir dir;
    const std::filesystem::path menu = soundMenu(dir.path(), "menu.cbr", [](TestMenu& m) {
        m.library->products[4].groupMask = 0b0100;  // in LUNCH
    });
    const Bytes before = readFileBytes(menu);
    const std::string assignments =
        "product.3.cookTemp=340 'product.3.name.French=FRITES' product.2.cookTime=02:30 product.2.holdTime=01:00:00 "
        "product.2.drainTimer=45 product.4.basketOption=option product.5.productEnabled=0 lane.ALL.1=6 "
        "group.2.groupOn=1 "
        "'group.1.name.French Canadian=MATIN' 'product.6.name.English=FISH\nBURGER'";
    const std::string changes =
        "product 2 holdTime: 1800 -> 3600\n"
        "product 2 cookTime: 55 -> 150\n"
        "product 2 drainTimer: 30 -> 45\n"
        "product 3 name.French: \"FILET DE\\nPOISSON\" -> \"FRITES\"\n"
        "product 3 cookTemp: 350 -> 340\n"
        "product 4 basketOption: 2 -> 1\n"
        "product 5 productEnabled: 1 -> 0\n"
        "product 5 groupMask bit 0: 0 -> 1\n"
        "product 5 (CHICKEN WINGS) leaves LUNCH\n"
        "product 6 name.English: \"HASH\\nBROWNS\" -> \"FISH\\nBURGER\"\n"
        "group 1 name.French Canadian: \"PT-DEJNR\" -> \"MATIN\"\n"
        "group 2 groupOn: 0 -> 1\n"
        "ALL RECIPE lane 1: product 1 (FRENCH FRIES) -> product 6 (FISH BURGER)\n";
    ToolRun run = cbrtool("set -o " + quoted(dir / "out.cbr") + " " + quoted(menu) + " " + assignments);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFileBytes(menu), before);
    EXPECT_EQ(cbrtool("diff " + quoted(menu) + " " + quoted(dir / "out.cbr")).out, changes);

    // In place, and to standard output.
    run = cbrtool("set " + quoted(menu) + " " + assignments);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(readFileBytes(menu), readFileBytes(dir / "out.cbr"));
    run = shell(kTool + " set -o - " + quoted(menu) + " product.4.basketOption=0 > " + quoted(dir / "piped.cbr"));
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(cbrtool("diff " + quoted(menu) + " " + quoted(dir / "piped.cbr")).out,
              "product 4 basketOption: 1 -> 0\n");
}

// A refused value: the editor's message with the assignment, exit status 1, and nothing written,
// whatever the other assignments were.
TEST(CbrToolSet, RefusesWhatTheEditorRefusesAndWritesNothing) {
    TempDir dir;
    const std::filesystem::path menu = soundMenu(dir.path(), "menu.cbr");
    const Bytes before = readFileBytes(menu);
    struct Case {
        std::string assignments;
        std::string says;
    };
    const Case cases[] = {
        {"product.3.cookTemp=340 product.3.cookTemp=600",
         "product.3.cookTemp=600: Value is out of valid range! Valid range is from 32°F to 375°F"},
        {"product.1.cookFlex=10", "product.1.cookFlex=10: Value is out of valid range! Valid range is from 0 to 9"},
        {"product.1.holdTime=16:40:01",
         "product.1.holdTime=16:40:01: Value is out of valid range! Valid range is from 00:00 to 16:40:00"},
        // In order, against the record as the earlier ones left it.
        {"product.3.shakeTime1=30 product.3.cookTime=20",
         "product.3.cookTime=20: Value is out of valid range! cook time must not be less than shake 1 time + shake 2 "
         "time"},
        {"product.3.shakeTime2=50",
         "product.3.shakeTime2=50: Value is out of valid range! Value must be less than cook time and more than shake "
         "1 time"},
        {"'product.2.name.English=FRENCH\nFRIES'",
         "product.2.name.English=FRENCH\\nFRIES: Product name is duplicated!"},
        {"product.2.name.English=ABCDEFGHIJ",
         "product.2.name.English=ABCDEFGHIJ: the name box takes two lines at most, of 9 characters that the display "
         "can show, 19 characters in all with the line break counting two"},
        {"product.2.name.Klingon=X", "product.2.name.Klingon=X: expected product.N.name.LANGUAGE, LANGUAGE English,"},
        {"product.41.cookTemp=300", "product.41.cookTemp=300: expected product.N.FIELD with N a product number"},
        {"product.1.cookTime=3:00", "product.1.cookTime=3:00: expected seconds, or a time as the editor shows it"},
        {"product.1.basketOption=3", "product.1.basketOption=3: the editor offers 0 (NONE), 1 (OPTION) and 2 (FULL)"},
        {"product.1.imageIndex=14", "product.1.imageIndex=14: the menu's pictures are 0 to 13"},
        {"product.1.groupMask=3", "product.1.groupMask=3: no such field"},
        {"group.1.name.English=LUNCH", "group.1.name.English=LUNCH: Group name is duplicated!"},
        {"'group.1.name.German=alle rezep'", "group.1.name.German=alle rezep: \"alle rezep\" group name is reserved!"},
        {"group.1.name.Spanish=DESAYUNO1X",
         "group.1.name.Spanish=DESAYUNO1X: the group name box takes 9 characters at most, each one the display can "
         "show"},
        {"group.1.name.English=", "group.1.name.English=: Group name could not be empty!"},
        {"group.4.groupOn=1",
         "group.4.groupOn=1: expected group.G.FIELD with G a user group: the user groups are 1 to 3"},
        {"lane.ALL.3=20", "lane.ALL.3=20: the lane list of ALL RECIPE offers the enabled products: 1, 2, 3,"},
        {"lane.2.1=1", "lane.2.1=1: the lane list of LUNCH offers the group's enabled members, and there are none"},
        {"lane.ALL.13=1", "lane.ALL.13=1: there are 12 lanes, 1 to 12"},
        {"cookTemp=300", "cookTemp=300: expected product.N.FIELD, group.G.FIELD or lane.GROUP.N"},
    };
    for (const Case& c : cases) {
        const ToolRun run = cbrtool("set " + quoted(menu) + " -o " + quoted(dir / "out.cbr") + " " + c.assignments);
        EXPECT_EQ(run.status, 1) << c.assignments;
        EXPECT_TRUE(run.out.starts_with("cbrtool: " + c.says)) << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cbr")) << c.assignments;
        EXPECT_EQ(cbrtool("set " + quoted(menu) + " " + c.assignments).status, 1);
        EXPECT_EQ(readFileBytes(menu), before) << c.assignments;
    }
    const ToolRun piped = shell(kTool + " set - product.1.cookTemp=300 < " + quoted(menu));
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.out, "cbrtool: set reads the menu from standard input: give -o OUT (- for standard output)\n");
    EXPECT_EQ(cbrtool("set " + quoted(menu)).status, 2);
    EXPECT_EQ(dir.entries().size(), 1u) << "a temporary file was left";
}

// copy-product: names, settings and picture onto product M of B; the picture added to B's list
// or B's equal one reused; B's groups and lanes and M's memberships as they were.
TEST(CbrToolCopyProduct, CopiesTheProductWithItsPicture) {
    TempDir dir;
    const Picture red(kIconSide, kIconSide, Colour::opaque(248, 0, 0));
    const std::filesystem::path a = soundMenu(dir.path(), "a.cbr", [&](TestMenu& m) {
        m.images[3] = red;
        for (int k : {4, 5})
            for (int l = 0; l < kLanguageCount; ++l)
                std::strcpy(m.library->products[k].name[l], k == 4 ? "ROT" : "ROUGE");
        m.library->products[4].imageIndex = 3;
        m.library->products[5].imageIndex = 3;
        m.library->products[4].cookTemp = 360;
        m.library->products[4].groupMask = 0b0010;
    });
    const std::filesystem::path b = soundMenu(dir.path(), "b.cbr", [](TestMenu& m) {
        m.library->products[19].groupMask = 0b0100;  // in LUNCH
        m.library->laneProduct.laneProduct[2][0] = 20;
    });
    const Bytes bytesB = readFileBytes(b);
    ToolRun run = cbrtool("copy-product " + quoted(a) + " 5 " + quoted(b) + " 20");
    ASSERT_EQ(run.status, 0) << run.out;
    std::string names;
    for (const char* language : languageNames)
        names += std::string("product 20 name.") + language + ": \"\" -> \"ROT\"\n";
    writeFileBytes(dir / "b-before.cbr", bytesB);
    EXPECT_EQ(cbrtool("diff " + quoted(dir / "b-before.cbr") + " " + quoted(b)).out,
              names +
                  "product 20 holdTime: 0 -> 14400\n"
                  "product 20 cookTime: 0 -> 360\n"
                  "product 20 cookTemp: 32 -> 360\n"
                  "product 20 cookFlex: 4 -> 5\n"
                  "product 20 imageIndex: 0 -> 14\n"
                  "product 20 productEnabled: 0 -> 1\n"
                  "pictures count: 14 -> 15\n"
                  "image 15: only in the second\n");
    EXPECT_EQ(dumpOf(b)["pictures"]["pixels"][14], dumpOf(a)["pictures"]["pixels"][3]);

    // The same picture again: B's own is used. Into OUT, B as it was.
    const Bytes once = readFileBytes(b);
    run = cbrtool("copy-product -o " + quoted(dir / "twice.cbr") + " " + quoted(a) + " 6 " + quoted(b) + " 21");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(readFileBytes(b), once);
    const Json twice = dumpOf(dir / "twice.cbr");
    EXPECT_EQ(twice["pictures"]["count"], 15);
    EXPECT_EQ(twice["products"][20]["imageIndex"], 14);

    // A switched-off product leaves B's groups, as the editor's switch does.
    ASSERT_EQ(dumpOf(a)["products"][29]["productEnabled"], 0);
    run = cbrtool("copy-product -o " + quoted(dir / "off.cbr") + " " + quoted(a) + " 30 " + quoted(b) + " 20");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(dumpOf(b)["products"][19]["groupMask"], 0b0100);
    EXPECT_EQ(dumpOf(dir / "off.cbr")["products"][19]["productEnabled"], 0);
    EXPECT_EQ(dumpOf(dir / "off.cbr")["products"][19]["groupMask"], 1);

    // Refused, and nothing written: a full list without the picture, other units, a name B has.
    const std::filesystem::path full =
        soundMenu(dir.path(), "full.cbr", [](TestMenu& m) { m.images = testImages(40); });
    const std::filesystem::path fullWithIt = soundMenu(dir.path(), "full-with-it.cbr", [&](TestMenu& m) {
        m.images = testImages(40);
        m.images[39] = red;
    });
    const std::filesystem::path celsius =
        soundMenu(dir.path(), "celsius.cbr", [](TestMenu& m) { m.library->config.temperatureUnit = 0; });
    struct Case {
        std::string arguments;
        std::string says;
    };
    const Case cases[] = {
        {quoted(a) + " 5 " + quoted(full) + " 20",
         "B's image list holds 40 pictures, none of them equal to the product's: Images list is full"},
        {quoted(a) + " 5 " + quoted(celsius) + " 20",
         "A's temperatures are in °F, B's in °C: the cook temperature would change its meaning"},
        {quoted(a) + " 1 " + quoted(b) + " 22",
         "as product 22 of B: products[21].names.English: the same name as products[0]: Product name is duplicated!"},
    };
    for (const Case& c : cases) {
        run = cbrtool("copy-product -o " + quoted(dir / "out.cbr") + " " + c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.out, "cbrtool: product " + c.arguments.substr(c.arguments.find(' ') + 1, 1) + " of " + quoted(a) +
                               ": " + c.says + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "out.cbr"));
    }
    run = cbrtool("copy-product -o " + quoted(dir / "out.cbr") + " " + quoted(a) + " 5 " + quoted(fullWithIt) + " 20");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(dumpOf(dir / "out.cbr")["products"][19]["imageIndex"], 39);
    EXPECT_EQ(cbrtool("copy-product " + quoted(a) + " 0 " + quoted(b) + " 20").status, 2);
    EXPECT_EQ(cbrtool("copy-product " + quoted(a) + " 5 - 20").status, 2);
}
