// cbrtool: checks, dumps and rewrites .cbr menu files with the editor's own reader and writer.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "data/KP8Menus.h"
#include "file/MenuFile.h"
#include "tools/MenuDump.h"

namespace {

constexpr int kDone = 0;
constexpr int kInvalidFile = 1;
constexpr int kUsageOrIoError = 2;

const char* const kUsage =
    "Usage: cbrtool COMMAND ...\n"
    "Checks, shows and rewrites RL ZR7100 menu files (.cbr) exactly as the Vatcraft editor reads\n"
    "and writes them.\n"
    "\n"
    "Commands:\n"
    "  check FILE         read FILE as the editor would; print OK and a summary, or the problem\n"
    "  dump FILE          print the whole menu of FILE as JSON\n"
    "  roundtrip IN OUT   read IN and write it again as OUT with the editor's writer\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 done, 1 invalid menu file, 2 usage or input/output error.\n";

int usageError(const std::string& what) {
    std::cerr << "cbrtool: " << what << "\n" << "Try 'cbrtool --help'.\n";
    return kUsageOrIoError;
}

struct LoadedMenu {
    ProductLibrary* library = KP8Menus_getProductsMenu();
    ProductGroups_Tag* groups = KP8Menus_getProductGroups();
    ImageList images;
};

// Reads `path` into the working menu, which holds the default menu first as in the editor.
// Returns the exit status of a failure, or -1 when the menu was read.
int load(const std::string& path, LoadedMenu& menu) {
    std::string error;
    if (!FileStream::openForReading(path, error)) {
        std::cerr << "cbrtool: cannot open '" << path << "': " << error << "\n";
        return kUsageOrIoError;
    }
    KP8Menus_loadDefaultLibrary();
    const MenuFileOutcome outcome = readMenuFile(path, *menu.library, *menu.groups, menu.images);
    if (outcome.ok) return -1;
    if (!outcome.message.empty()) std::cout << outcome.message << "\n";
    else std::cout << "Invalid menu file: " << outcome.reason << "\n";
    return kInvalidFile;
}

int check(const std::string& path) {
    LoadedMenu menu;
    if (const int status = load(path, menu); status >= 0) return status;
    int enabled = 0;
    for (const Product& p : menu.library->products) enabled += p.productEnabled != 0;
    std::cout << "OK: " << enabled << " of " << kProductCount << " products enabled, "
              << static_cast<int>(menu.groups->groupCount) << " user groups, " << menu.images.size() << " pictures\n";
    return kDone;
}

int dump(const std::string& path) {
    LoadedMenu menu;
    if (const int status = load(path, menu); status >= 0) return status;
    std::cout << menuToJson(*menu.library, *menu.groups, menu.images).dump(2) << "\n";
    return kDone;
}

int roundtrip(const std::string& in, const std::string& out) {
    LoadedMenu menu;
    if (const int status = load(in, menu); status >= 0) return status;
    const MenuFileOutcome outcome = writeMenuFile(out, *menu.library, *menu.groups, menu.images);
    if (outcome.ok) return kDone;
    if (outcome.warning) {
        std::cout << outcome.message << "\n";
        return kInvalidFile;
    }
    std::cerr << "cbrtool: cannot write '" << out << "': " << outcome.reason << "\n";
    return kUsageOrIoError;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kDone;
    }
    const auto expect = [&](std::size_t operands) { return args.size() == operands + 1; };
    if (command == "check") return expect(1) ? check(args[1]) : usageError("check takes one FILE");
    if (command == "dump") return expect(1) ? dump(args[1]) : usageError("dump takes one FILE");
    if (command == "roundtrip") return expect(2) ? roundtrip(args[1], args[2]) : usageError("roundtrip takes IN and OUT");
    return usageError("unknown command '" + command + "'");
}
