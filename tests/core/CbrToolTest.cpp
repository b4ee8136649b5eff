// cbrtool run as a program, on menu files that the test writes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "TestSupport.h"
#include "data/LaneRules.h"

namespace {

// Tests cbrtool from outside: each test writes menu files or JSON into a temporary directory, runs
// the built program through a shell and checks its exit status, its messages and the files it
// leaves. All runs go through shell, which fills a ToolRun; cbrtool, shellApart, dumpOf and
// measured build on it. The exit status is part of what is tested: 0 for success, 1 for bad
// contents or differing menus, 2 for usage errors, refused outputs and failed input or output,
// with diff also giving 2 for a menu it cannot read. Expected texts are compared whole or as a
// fragment.
struct ToolRun {
    int status;
    std::string out;  // standard output and standard error together
};

// Runs a shell command line, standard error with standard output.
ToolRun shell(const std::string& commandLine) {
    // The parentheses make the redirection cover the whole line. In "a | b" a bare 2>&1 at the end
    // would apply to b alone, and the messages of a would be lost to the test.
    const std::string command = "(" + commandLine + ") 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe) return run;
    std::array<char, 4096> chunk;
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.out.append(chunk.data(), n);
    // Reading has gone on to the end of the output, so the child cannot be stuck on a full pipe
    // when pclose waits for it. The result is a wait status and not an exit code: on Linux exit 2
    // arrives as 512, which the macros undo. A shell ended by a signal gives -1.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Single quotes let a path with spaces pass through the shell as one word. The path itself must
// not contain a single quote, which would end the quoting early.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Already quoted, so it can stand at the start of any command line. The path has to be absolute,
// because one test changes directory before running it.
const std::string kTool = quoted(CBRTOOL_PATH);

// The arguments reach the shell as they are: callers quote paths themselves and may add
// redirections.
ToolRun cbrtool(const std::string& arguments) { return shell(kTool + " " + arguments); }

using Json = nlohmann::ordered_json;

// A failed dump gives a null value and not an exception, so a caller that goes on to change the
// result should assert on it first.
Json dumpOf(const std::filesystem::path& file) {
    const ToolRun run = cbrtool("dump --pictures " + quoted(file));
    return run.status == 0 ? Json::parse(run.out) : Json();
}

// The temporary stream is closed at the end of the statement, so the text is completely on file
// before any tool is started on it. An existing file is replaced.
void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// Gives each test a fresh valid menu of 14 pictures, with the third product switched off and two
// user groups, which is what the "16 of 40 products enabled, 2 user groups, 14 pictures" lines
// count. bytes_ keeps the exact contents for comparing and for making damaged copies.
class CbrTool : public ::testing::Test {
protected:
    void SetUp() override {
        TestMenu menu(14);
        menu.library->products[2].productEnabled = 0;
        menu.groups->groupCount = 2;
        // The space in the name is there so that each command line using the file depends on
        // correct quoting.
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
    damaged[layout::productAt(4) + 9] ^= 1;
    writeFileBytes(dir_ / "bad.cbr", damaged);
    ToolRun run = cbrtool("check " + quoted(dir_ / "bad.cbr"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "File read failed. Product# 5 CRC error!\n");

    // A file cut short: the same words as the editor's message.
    damaged = bytes_;
    damaged.resize(layout::pictureAt(2) + 50);
    writeFileBytes(dir_ / "short.cbr", damaged);
    run = cbrtool("check " + quoted(dir_ / "short.cbr"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "File read failed. The file ends inside the record of image 3 at offset 45588\n");
}

TEST_F(CbrTool, DumpGivesEveryRecordAsJson) {
    const ToolRun run = cbrtool("dump " + quoted(file_));
    // Stops here on failure, since parsing an error message as JSON would throw and hide the text
    // that explains it.
    ASSERT_EQ(run.status, 0) << run.out;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["header"]["groupsOffset"], layout::groupsAt(14));
    EXPECT_EQ(json["header"]["imageOffset"][13], layout::pictureAt(13));
    EXPECT_EQ(json["config"]["temperatureUnitName"], "Fahrenheit");
    ASSERT_EQ(json["products"].size(), 40u);
    EXPECT_EQ(json["products"][0]["cookTime"], 180);
    // The product that SetUp switched off: a value changed from the default shows that the dump
    // reads the file.
    EXPECT_EQ(json["products"][2]["productEnabled"], 0);
    EXPECT_EQ(json["products"][0]["names"]["English"], "FRENCH\nFRIES");
    EXPECT_EQ(json["groups"]["groupCount"], 2);
    // Non-Latin names are compared as UTF-8 text, whatever form the file stores them in, and the
    // line break in a two-line name has to survive as "\n".
    EXPECT_EQ(json["groups"]["slots"][0]["names"]["Russian"], "ВСЕ РЕЦЕПТЫ");
    EXPECT_EQ(json["groups"]["slots"][1]["names"]["Katakana"], "朝食\nチキン");
    EXPECT_EQ(json["laneProduct"]["blocks"].size(), 8u);
    EXPECT_EQ(json["laneProduct"]["blocks"][0].size(), 24u);
    EXPECT_EQ(json["pictures"]["count"], 14);
    // Two different pictures must not share a checksum here, which would happen if the same
    // picture were read for both entries.
    EXPECT_NE(json["pictures"]["pixelCrc16"][1], json["pictures"]["pixelCrc16"][2]);
}

TEST_F(CbrTool, RoundtripRewritesTheSameBytes) {
    const std::filesystem::path out = dir_ / "again.cbr";
    const ToolRun run = cbrtool("roundtrip " + quoted(file_) + " " + quoted(out));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(readFileBytes(out), bytes_);

    // The folder "none" does not exist. The save has to fail with the system's reason and not
    // create the folder.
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
        {"dump --pictures", 2, "dump takes one FILE"},
        {"build x", 2, "build takes JSON and OUT"},
        {"diff a", 2, "diff takes A and B"},
        {"diff - -", 2, "not both"},
        {"diff " + quoted(file_) + " " + quoted(dir_ / "missing.cbr"), 2, "No such file or directory"},
        {"build " + quoted(dir_ / "missing.json") + " x.cbr", 2, "No such file or directory"},
        {"sheet x", 2, "sheet takes FILE and OUT, or A, B and OUT"},
        {"sheet a b c d", 2, "sheet takes FILE and OUT, or A, B and OUT"},
        {"sheet --language Klingon " + quoted(file_) + " -", 2, "no language 'Klingon'; the languages are English, French"},
        {"sheet - - x.html", 2, "not both"},
        {"sheet " + quoted(dir_ / "missing.cbr") + " -", 2, "No such file or directory"},
        {"sheet " + quoted(file_) + " " + quoted(dir_ / "none" / "x.html"), 2, "cannot write"},
    };
    for (const Case& c : cases) {
        const ToolRun run = cbrtool(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.arguments << ": " << run.out;
    }
}

// `sheet A B` with OUT forgotten would put the page in place of B.
TEST_F(CbrTool, SheetIsNeverWrittenOverAMenu) {
    const std::filesystem::path other = dir_ / "other.cbr";
    writeFileBytes(other, bytes_);
    const ToolRun run = cbrtool("sheet " + quoted(file_) + " " + quoted(other));
    EXPECT_EQ(run.status, 2);
    // The refusal comes before anything is written, so the next line finds the other menu
    // unchanged.
    EXPECT_EQ(run.out, "cbrtool: '" + other.string() + "' is a menu file; a sheet is not written over it\n");
    EXPECT_EQ(readFileBytes(other), bytes_);

    // A menu by another name, and a damaged one by its name.
    writeFileBytes(dir_ / "menu.html", bytes_);
    Bytes damaged = bytes_;
    damaged[layout::productAt(4) + 9] ^= 1;
    writeFileBytes(dir_ / "damaged.CBR", damaged);
    // The two are recognised in different ways: menu.html by its contents, since its name says
    // nothing, and damaged.CBR by its extension in upper case, since its CRC no longer fits.
    for (const char* name : {"menu.html", "damaged.CBR"}) {
        EXPECT_EQ(cbrtool("sheet " + quoted(file_) + " " + quoted(dir_ / name)).status, 2) << name;
        // The first letter picks the expected contents: 'm' for menu.html, otherwise the damaged
        // bytes.
        EXPECT_EQ(readFileBytes(dir_ / name), name[0] == 'm' ? bytes_ : damaged) << name;
    }

    // Any other file is replaced.
    writeText(dir_ / "old.html", std::string(300000, 'x'));
    EXPECT_EQ(cbrtool("sheet " + quoted(file_) + " " + quoted(dir_ / "old.html")).status, 0);
    // The page written to standard output serves as the reference. The old file was 300000 bytes
    // long, so if a shorter page were written over it without truncation, the leftover tail would
    // show in the comparison.
    const std::string page = cbrtool("sheet " + quoted(file_) + " -").out;
    EXPECT_EQ(readFileBytes(dir_ / "old.html"), Bytes(page.begin(), page.end()));
}

// Read once, whole: a pipe, a FIFO and standard input read like a file.
TEST_F(CbrTool, ReadsPipesAndStandardInput) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const std::string f = quoted(file_);
    for (const std::string& line : {kTool + " check - < " + f, "cat " + f + " | " + kTool + " check /dev/stdin",
                                    "cat " + f + " | " + kTool + " check -",
                                    "cat " + f + " > " + quoted(dir_ / "fifo") + " & " + kTool + " check " + quoted(dir_ / "fifo")}) {
        const ToolRun run = shell(line);
        EXPECT_EQ(run.status, 0) << line;
        EXPECT_EQ(run.out, "OK: 16 of 40 products enabled, 2 user groups, 14 pictures\n") << line;
    }
    const ToolRun invalid = shell("head -c 1000 " + f + " | " + kTool + " check -");
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "File read failed. The file ends inside the record of product 2 at offset 992\n");
}

TEST_F(CbrTool, WritesToStandardOutputButReplacesOnlyFiles) {
    // Both dashes are served by the shell: the menu comes in through "<" and goes out through ">".
    // Nothing may be mixed into the output, as the byte comparison below shows.
    const ToolRun piped = shell(kTool + " roundtrip - - < " + quoted(file_) + " > " + quoted(dir_ / "out.cbr"));
    EXPECT_EQ(piped.status, 0) << piped.out;
    EXPECT_EQ(readFileBytes(dir_ / "out.cbr"), bytes_);
    // What is wrong goes to standard error: standard output is the menu.
    const ToolRun invalid = shell("head -c 1000 " + quoted(file_) + " | " + kTool + " roundtrip - - 2>/dev/null");
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "");

    // Never a pipe, a FIFO or a device in place of a file: refused, and nothing waits for a reader.
    ASSERT_EQ(::mkfifo((dir_ / "fifo.cbr").c_str(), 0600), 0);
    struct Case { std::string line; const char* says; };
    const Case cases[] = {
        // Standard output is the pipe that this test reads.
        {kTool + " roundtrip " + quoted(file_) + " /dev/stdout", "Can not save file. \"stdout\" is a pipe, not a file."},
        {kTool + " roundtrip " + quoted(file_) + " " + quoted(dir_ / "fifo.cbr"), "Can not save file. \"fifo.cbr\" is a pipe, not a file."},
        {kTool + " roundtrip " + quoted(file_) + " /dev/null", "Can not save file. \"null\" is a device, not a file."},
    };
    for (const Case& c : cases) {
        const ToolRun run = shell(c.line);
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    // A save that renames a finished file over the target would have turned the FIFO into a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "fifo.cbr"));
}

TEST(CbrToolCheck, CountsUserGroupsAsTheEditorDoes) {
    TempDir dir;
    // A count of 8 or 200 is out of range and reads as no groups, and the file still passes with
    // status 0. The comma in "1 user group," is part of the test: it rules out the plural.
    struct Case { std::uint8_t groupCount; const char* says; };
    for (const Case c : {Case{0, "no user groups"}, Case{1, "1 user group,"}, Case{8, "no user groups"}, Case{200, "no user groups"}}) {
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
    // Lane data is filled by the same function the editor calls at start-up. Product pictures past
    // the end of the list are set to 0: with 4 images an index of 5 becomes 0, so that build has
    // no reason to warn about the menu.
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
    // Besides the usual 14, the smallest and the largest number of pictures that a menu file can
    // hold.
    for (int images : {14, 1, 40}) {
        SCOPED_TRACE(images);
        TestMenu menu = startedMenu(images);
        const Bytes bytes = writeToBytes(menu);
        writeFileBytes(dir / "a.cbr", bytes);
        const std::string a = quoted(dir / "a.cbr");
        // Into a file through the safe save, and to standard output.
        const ToolRun toFile = shell(kTool + " dump --pictures " + a + " | " + kTool + " build - " + quoted(dir / "b.cbr"));
        // The status is that of build, the last command in the pipe. A failed dump would still be
        // noticed, since build would then get no valid JSON.
        EXPECT_EQ(toFile.status, 0);
        EXPECT_EQ(toFile.out, "") << "no warnings for the editor's own values";
        EXPECT_EQ(readFileBytes(dir / "b.cbr"), bytes);
        const ToolRun toOutput = shell(kTool + " dump --pictures " + a + " > " + quoted(dir / "a.json") + " && " + kTool +
                                       " build " + quoted(dir / "a.json") + " - > " + quoted(dir / "c.cbr"));
        // With && a failing dump keeps build from running and its own status is what arrives here.
        EXPECT_EQ(toOutput.status, 0) << toOutput.out;
        EXPECT_EQ(readFileBytes(dir / "c.cbr"), bytes);
    }
}

TEST(CbrToolBuild, WithoutPixelsEveryPictureIsBlank) {
    TempDir dir;
    TestMenu menu = startedMenu(4);
    writeFileBytes(dir / "a.cbr", writeToBytes(menu));
    const std::string a = quoted(dir / "a.cbr"), b = quoted(dir / "b.cbr");
    ASSERT_EQ(shell(kTool + " dump " + a + " | " + kTool + " build - " + b).status, 0);
    // Image 1 is the blank picture already.
    const ToolRun run = cbrtool("diff " + a + " " + b);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "image 2: pixels differ\nimage 3: pixels differ\nimage 4: pixels differ\n");

    // Nothing but a count: the default menu with that many blank pictures.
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
    struct Case { std::function<void(Json&)> change; std::string says; };
    const Case cases[] = {
        {[](Json& j) { j["products"][3]["names"]["French"] = std::string(61, 'A'); },
         "products[3].names.French: 61 bytes, the field holds 57"},
        {[](Json& j) { j["groups"]["slots"][2]["names"]["Russian"] = "\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416"; },
         "groups.slots[2].names.Russian: 28 bytes, the field holds 27"},
        {[](Json& j) { j["products"][6]["cookTime"] = 70000; }, "products[6].cookTime: 70000 does not fit the field (0 to 65535)"},
        {[](Json& j) { j["products"][0]["cookFlex"] = -1; }, "products[0].cookFlex: -1 does not fit the field (0 to 255)"},
        {[](Json& j) { j["config"]["temperatureUnit"] = "F"; }, "config.temperatureUnit: expected a whole number from 0 to 255"},
        {[](Json& j) { j["products"][2]["cookTemperature"] = 350; }, "products[2].cookTemperature: no such field"},
        {[](Json& j) { j["products"].erase(39); }, "products: expected an array of 40 entries"},
        {[](Json& j) { j["products"][4]["number"] = 9; }, "products[4].number: 9, but this entry is 5"},
        {[](Json& j) { j["laneProduct"]["blocks"][2] = Json::array({1, 2}); }, "laneProduct.blocks[2]: expected 24 whole numbers, the field holds 24"},
        {[](Json& j) { j["pictures"]["count"] = 3; }, "pictures.count: 3, but pictures.pixels holds 2"},
        {[](Json& j) { j["pictures"]["pixels"][1][5] = "7fff"; }, "pictures.pixels[1][5]: expected 280 hex digits, 4 per pixel"},
        {[](Json& j) { j["pictures"]["pixels"][0][0] = "8000" + j["pictures"]["pixels"][0][0].get<std::string>().substr(4); },
         "pictures.pixels[0][0]: pixel 0 has its top bit set, which a picture does not keep"},
        {[](Json& j) { j["pictures"].erase("pixels"); j["pictures"]["count"] = 0; }, "pictures.count: 0, a menu file holds 1 to 40 pictures"},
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
    writeText(dir / "in.json", "{\"products\": [");
    const ToolRun notJson = cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "out.cbr"));
    EXPECT_EQ(notJson.status, 1);
    EXPECT_NE(notJson.out.find("is not JSON: parse error at line 1"), std::string::npos) << notJson.out;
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
    json["laneProduct"]["blocks"][3][1] = 41;
    writeText(dir / "in.json", json.dump());
    const ToolRun run = cbrtool("build " + quoted(dir / "in.json") + " " + quoted(dir / "b.cbr"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "cbrtool: warning: products[3].cookTemp: 600: Value is out of valid range! Valid range is from 32°F to 375°F\n"
              "cbrtool: warning: products[4].names.German: the editor takes two lines at most, of 9 characters that the display can show\n"
              "cbrtool: warning: products[7].names.English: the same name as products[0]: Product name is duplicated!\n"
              "cbrtool: warning: groups.slots[1].names.Spanish: \"todas las recetas\" group name is reserved!\n"
              "cbrtool: warning: laneProduct.blocks[0]: no product on lane 3 of all recipes: Select Product In All Lanes \n"
              "cbrtool: warning: laneProduct.blocks[3][1]: 41: there are 40 products\n");
    const ToolRun diff = cbrtool("diff " + quoted(dir / "a.cbr") + " " + quoted(dir / "b.cbr"));
    EXPECT_EQ(diff.out,
              "product 4 cookTemp: 350 -> 600\n"
              "product 5 name.German: \"HAEHNCHEN\\nFLUEGEL\" -> \"BRAT€\"\n"
              "product 8 name.English: \"CHURROS\" -> \"FRENCH\\nFRIES\"\n"
              "group slot 1 name.Spanish: \"DESAYUNO\" -> \"todas las recetas\"\n"
              "lane block 0 byte 4: 1 -> 0\n"
              "lane block 3 byte 1: 0 -> 41\n");
}

TEST(CbrToolDiff, EqualChangedAndUnreadable) {
    TempDir dir;
    TestMenu menu = startedMenu(14);
    writeFileBytes(dir / "a.cbr", writeToBytes(menu));
    writeFileBytes(dir / "same.cbr", writeToBytes(menu));
    menu.library->products[2].cookTemp = 360;
    std::strcpy(menu.library->products[4].name[LangGerman], "WURST");
    menu.images[3] = patternPicture(30);
    menu.library->laneProduct.laneProduct[2][8] = 17;
    menu.groups->groupOn[2] = 1;
    menu.images.push_back(patternPicture(31));
    writeFileBytes(dir / "b.cbr", writeToBytes(menu));
    const std::string a = quoted(dir / "a.cbr");

    ToolRun run = cbrtool("diff " + a + " " + quoted(dir / "same.cbr"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    run = shell(kTool + " diff - " + a + " < " + a);
    EXPECT_EQ(run.status, 0);

    run = cbrtool("diff " + a + " " + quoted(dir / "b.cbr"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "header imageOffset[14]: 0 -> 163404\n"
              "header groupsOffset: 163598 -> 173416\n"
              "header laneProductOffset: 163404 -> 173222\n"
              "config imageCount: 14 -> 15\n"
              "product 3 cookTemp: 350 -> 360\n"
              "product 5 name.German: \"HAEHNCHEN\\nFLUEGEL\" -> \"WURST\"\n"
              "group slot 2 groupOn: 0 -> 1\n"
              "lane block 2 byte 8: 0 -> 17\n"
              "pictures count: 14 -> 15\n"
              "image 4: pixels differ\n"
              "image 15: only in the second\n");

    Bytes damaged = readFileBytes(dir / "a.cbr");
    damaged[layout::productAt(0) + 48] ^= 1;
    writeFileBytes(dir / "bad.cbr", damaged);
    run = cbrtool("diff " + a + " " + quoted(dir / "bad.cbr"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "cbrtool: '" + (dir / "bad.cbr").string() + "': File read failed. Product# 1 CRC error!\n");
}

}  // namespace
