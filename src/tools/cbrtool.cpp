// cbrtool: checks, dumps, builds, compares and rewrites .cbr menu files with the editor's own
// reader and writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/MenuFile.h"
#include "tools/MenuBuild.h"
#include "tools/MenuDiff.h"
#include "tools/MenuDump.h"
#include "tools/MenuSheet.h"
#include "tools/MenuSummary.h"

namespace {

constexpr int kDone = 0;
constexpr int kInvalidFile = 1;
constexpr int kUsageOrIoError = 2;
// diff's own statuses, those of diff(1).
constexpr int kDiffer = 1;
constexpr int kDiffTrouble = 2;

const char* const kUsage =
    "Usage: cbrtool COMMAND ...\n"
    "Checks, shows, builds, compares and rewrites RL ZR7100 menu files (.cbr) exactly as the\n"
    "Vatcraft editor reads and writes them. A FILE, IN, JSON, A or B of - is standard input;\n"
    "an OUT of - is standard output.\n"
    "\n"
    "Commands:\n"
    "  check FILE               read FILE as the editor would; print OK and a summary, or the problem\n"
    "  dump [--pictures] FILE   print the whole menu of FILE as JSON; --pictures adds the pixels of\n"
    "                           every picture: 70 rows of 70 pixel words in hex (7fff is white)\n"
    "  build JSON OUT           write the menu that JSON (in the form dump gives) describes as OUT\n"
    "  diff A B                 list what differs between the menus of A and B, field by field\n"
    "  roundtrip IN OUT         read IN and write it again as OUT with the editor's writer\n"
    "  sheet [--language NAME] FILE OUT.html\n"
    "                           write the menu of FILE as one HTML page to look at and print: every\n"
    "                           product with its picture, names and settings, the groups, the lanes\n"
    "  sheet [--language NAME] A B OUT.html\n"
    "                           the page of B with every difference from A marked, A's value beside\n"
    "  --help                   show this text\n"
    "\n"
    "build starts from the editor's built-in default menu: what JSON leaves out keeps its default,\n"
    "and without pictures.pixels every picture is the blank white one (pictures.count of them,\n"
    "else one). As every save does, it recomputes the header with all its offsets, every CRC,\n"
    "config.imageCount, the group count the file stores (user groups + 1) and the all-recipes\n"
    "names of group slot 0; those values in JSON are not used. A name is written as its text\n"
    "followed by zero bytes. A value the file cannot hold is refused with its JSON path and\n"
    "nothing is written; a value the file holds but the editor would refuse is written as given\n"
    "and named in a warning on standard error. For a FILE written by this writer (roundtrip\n"
    "writes one), 'cbrtool dump --pictures FILE | cbrtool build - OUT' gives FILE byte for byte.\n"
    "\n"
    "diff compares the menus as the editor reads them, not the bytes, and leaves out the CRCs.\n"
    "Products and pictures are numbered from 1, group slots and lane blocks from 0, as in dump.\n"
    "\n"
    "sheet shows the names in NAME first, a language as the editor lists it (English, French,\n"
    "French Canadian, Spanish, Portuguese, German, Swedish, Russian, Italian, Katakana; English\n"
    "when not given), and the values as the editor shows them. The page needs no other file and\n"
    "no script. A sheet is not written over a menu file.\n"
    "\n"
    "Exit status: 0 done, 1 invalid menu file or JSON, 2 usage or input/output error.\n"
    "diff: 0 the menus are equal, 1 they differ, 2 trouble.\n";

int usageError(const std::string& what) {
    std::cerr << "cbrtool: " << what << "\n" << "Try 'cbrtool --help'.\n";
    return kUsageOrIoError;
}

std::string shownName(const std::string& path) { return path == "-" ? "standard input" : "'" + path + "'"; }

// Far more than any menu file or its dump; a bound so that /dev/zero is not read for ever.
constexpr std::size_t kMaxInput = 64u << 20;

// Reads all of `path` ("-": standard input) at once: pipes, FIFOs and /dev/stdin are read the
// same way as files, and opened once. False, after saying why, when it cannot be read.
bool readWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::cerr << "cbrtool: cannot open " << shownName(path) << ": " << std::strerror(errno) << "\n";
        return false;
    }
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    bytes.clear();
    std::uint8_t chunk[1 << 16];
    while (error == 0) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > kMaxInput) error = EFBIG;
    }
    if (!standardInput) ::close(fd);
    if (error != 0) {
        std::cerr << "cbrtool: cannot read " << shownName(path) << ": " << std::strerror(error) << "\n";
        return false;
    }
    return true;
}

struct LoadedMenu {
    ProductLibrary* library = KP8Menus_getProductsMenu();
    ProductGroups_Tag* groups = KP8Menus_getProductGroups();
    ImageList images;
};

enum class Loaded { Menu, IoError, Invalid };

// Reads `path` into the menu's records, which hold the default menu first as in the editor. Why a
// menu is invalid goes to `report`, named after the file when `named`.
Loaded load(const std::string& path, LoadedMenu& menu, std::ostream& report = std::cout, bool named = false) {
    std::vector<std::uint8_t> bytes;
    if (!readWhole(path, bytes)) return Loaded::IoError;
    KP8Menus_loadDefaultLibrary(*menu.library, *menu.groups);
    MemoryStream in(std::move(bytes));
    const Outcome outcome = readMenuStream(in, *menu.library, *menu.groups, menu.images);
    if (outcome.ok) return Loaded::Menu;
    if (named) report << "cbrtool: " << shownName(path) << ": ";
    // Every read failure has the editor's message, a file cut short or an offset of 0 included.
    report << (outcome.message.empty() ? outcome.reason : outcome.message) << "\n";
    return Loaded::Invalid;
}

int failureStatus(Loaded loaded) { return loaded == Loaded::IoError ? kUsageOrIoError : kInvalidFile; }

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the menu as `out` with the editor's writer: a file through its safe save, "-" as the
// bytes the writer makes, straight to standard output.
int writeMenu(const std::string& out, LoadedMenu& menu) {
    if (out != "-") {
        const Outcome outcome = writeMenuFile(out, *menu.library, *menu.groups, menu.images);
        if (outcome.ok) return kDone;
        if (outcome.kind == Outcome::Kind::SaveWarning) {
            std::cout << outcome.message << "\n";
            return kInvalidFile;
        }
        std::cerr << "cbrtool: cannot write '" << out << "': " << outcome.reason << "\n";
        return kUsageOrIoError;
    }
    // The writer's own refusal, as for a file; standard output is for the menu alone.
    std::string warning;
    if (isAnyGroupNameEmpty(*menu.groups, LangEnglish, &warning)) {
        std::cerr << "cbrtool: " << warning << "\n";
        return kInvalidFile;
    }
    MemoryStream bytes;
    writeMenuStream(bytes, *menu.library, *menu.groups, menu.images);
    std::cout.flush();
    if (!writeAll(STDOUT_FILENO, bytes.bytes())) {
        std::cerr << "cbrtool: cannot write standard output: " << std::strerror(errno) << "\n";
        return kUsageOrIoError;
    }
    return kDone;
}

int check(const std::string& path) {
    LoadedMenu menu;
    if (const Loaded loaded = load(path, menu); loaded != Loaded::Menu) return failureStatus(loaded);
    std::cout << menuSummaryLine(*menu.library, *menu.groups, menu.images) << "\n";
    return kDone;
}

int dump(const std::string& path, bool withPixels) {
    LoadedMenu menu;
    if (const Loaded loaded = load(path, menu); loaded != Loaded::Menu) return failureStatus(loaded);
    std::cout << menuToJson(*menu.library, *menu.groups, menu.images, withPixels).dump(2) << "\n";
    return kDone;
}

int roundtrip(const std::string& in, const std::string& out) {
    LoadedMenu menu;
    const bool toOutput = out == "-";
    if (const Loaded loaded = load(in, menu, toOutput ? std::cerr : std::cout, toOutput); loaded != Loaded::Menu)
        return failureStatus(loaded);
    return writeMenu(out, menu);
}

int build(const std::string& in, const std::string& out) {
    std::vector<std::uint8_t> bytes;
    if (!readWhole(in, bytes)) return kUsageOrIoError;
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text after its own "[json.exception...]" tag.
        const std::string what = e.what();
        const std::size_t tag = what.find("] ");
        std::cerr << "cbrtool: " << shownName(in) << " is not JSON: " << (tag == std::string::npos ? what : what.substr(tag + 2)) << "\n";
        return kInvalidFile;
    }
    LoadedMenu menu;
    const BuildReport report = menuFromJson(json, *menu.library, *menu.groups, menu.images);
    for (const std::string& error : report.errors) std::cerr << "cbrtool: " << error << "\n";
    if (!report.errors.empty()) return kInvalidFile;
    for (const std::string& warning : report.warnings) std::cerr << "cbrtool: warning: " << warning << "\n";
    return writeMenu(out, menu);
}

int diff(const std::string& a, const std::string& b) {
    nlohmann::ordered_json dumps[2];
    const std::string* paths[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        LoadedMenu menu;
        // Standard output is for the differences alone.
        if (load(*paths[k], menu, std::cerr, true) != Loaded::Menu) return kDiffTrouble;
        dumps[k] = menuToJson(*menu.library, *menu.groups, menu.images, true);
    }
    const std::vector<std::string> lines = menuDifferences(dumps[0], dumps[1]);
    for (const std::string& line : lines) std::cout << line << "\n";
    return lines.empty() ? kDone : kDiffer;
}

// ---- sheet ----------------------------------------------------------------------------------------

// A menu with records of its own, so that two can be held at once.
struct OwnMenu : LoadedMenu {
    std::unique_ptr<ProductLibrary> ownLibrary = std::make_unique<ProductLibrary>();
    std::unique_ptr<ProductGroups_Tag> ownGroups = std::make_unique<ProductGroups_Tag>();
    OwnMenu() {
        library = ownLibrary.get();
        groups = ownGroups.get();
    }
};

// Whether `path` is a file that holds a menu, or is named as one (a damaged menu is still worth
// keeping): a sheet must not take its place.
bool holdsMenu(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".cbr") return true;
    if (static_cast<std::size_t>(info.st_size) > kMaxInput) return false;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    OwnMenu menu;
    return readMenuBytes(bytes.data(), bytes.size(), *menu.library, *menu.groups, menu.images).ok;
}

// `sheet [--language NAME] FILE OUT` and `sheet [--language NAME] A B OUT`: the page of the last
// menu, marked where it differs from the first when there are two.
int sheet(const std::string& languageName, const std::vector<std::string>& files, const std::string& out) {
    const int language = sheetLanguage(languageName);
    if (language < 0) return usageError("no language '" + languageName + "'; the languages are English, French, French Canadian, Spanish, Portuguese, German, Swedish, Russian, Italian and Katakana");
    if (files.size() == 2 && files[0] == "-" && files[1] == "-") return usageError("sheet reads standard input for A or for B, not both");
    std::vector<OwnMenu> menus(files.size());
    for (std::size_t k = 0; k < files.size(); ++k)
        if (const Loaded loaded = load(files[k], menus[k], std::cerr, true); loaded != Loaded::Menu) return failureStatus(loaded);
    std::vector<SheetMenu> shown;
    for (std::size_t k = 0; k < files.size(); ++k)
        shown.push_back({files[k] == "-" ? "standard input" : files[k], *menus[k].library, *menus[k].groups, menus[k].images});
    const std::string page = menuSheet(shown.back(), static_cast<std::uint8_t>(language), shown.size() == 2 ? &shown[0] : nullptr);
    const std::vector<std::uint8_t> bytes(page.begin(), page.end());
    if (out == "-") {
        if (writeAll(STDOUT_FILENO, bytes)) return kDone;
        std::cerr << "cbrtool: cannot write standard output: " << std::strerror(errno) << "\n";
        return kUsageOrIoError;
    }
    if (holdsMenu(out)) {
        std::cerr << "cbrtool: '" << out << "' is a menu file; a sheet is not written over it\n";
        return kUsageOrIoError;
    }
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && writeAll(fd, bytes);
    const int error = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = false;
    if (ok) return kDone;
    std::cerr << "cbrtool: cannot write '" << out << "': " << std::strerror(error) << "\n";
    return kUsageOrIoError;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe on the output is an error to report, not a reason to die unheard.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("no command given");
    const std::string command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kDone;
    }
    const auto expect = [&](std::size_t operands) { return args.size() == operands + 1; };
    if (command == "check") return expect(1) ? check(args[1]) : usageError("check takes one FILE");
    if (command == "dump") {
        const auto option = std::find(args.begin() + 1, args.end(), "--pictures");
        const bool withPixels = option != args.end();
        if (withPixels) args.erase(option);
        return expect(1) ? dump(args[1], withPixels) : usageError("dump takes one FILE and may take --pictures");
    }
    if (command == "roundtrip") return expect(2) ? roundtrip(args[1], args[2]) : usageError("roundtrip takes IN and OUT");
    if (command == "build") return expect(2) ? build(args[1], args[2]) : usageError("build takes JSON and OUT");
    if (command == "diff") {
        if (!expect(2)) return usageError("diff takes A and B");
        if (args[1] == "-" && args[2] == "-") return usageError("diff reads standard input for A or for B, not both");
        return diff(args[1], args[2]);
    }
    if (command == "sheet") {
        std::string language = "English";
        std::vector<std::string> operands;
        for (std::size_t k = 1; k < args.size(); ++k) {
            if (args[k] == "--language" && k + 1 < args.size()) language = args[++k];
            else if (args[k].rfind("--language=", 0) == 0) language = args[k].substr(11);
            else operands.push_back(args[k]);
        }
        if (operands.size() != 2 && operands.size() != 3) return usageError("sheet takes FILE and OUT, or A, B and OUT");
        const std::string out = operands.back();
        operands.pop_back();
        return sheet(language, operands, out);
    }
    return usageError("unknown command '" + command + "'");
}
