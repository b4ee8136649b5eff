// cbrtool: checks, dumps, builds, compares and rewrites .cbr menu files with the editor's own
// reader and writer, and shows them as a page to look at.
//
// Each command is a function that adds its subcommand to the command line, with its operands and
// options, and a callback that runs it and leaves its exit status; a new command is one more such
// function and one more line in run().
#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "data/Version.h"
#include "file/MenuFile.h"
#include "file/PlatformFiles.h"
#include "file/SystemCalls.h"
#include "tools/CommandSupport.h"
#include "tools/MenuBuild.h"
#include "tools/MenuDiff.h"
#include "tools/MenuDump.h"
#include "tools/MenuEdit.h"
#include "tools/MenuFindings.h"
#include "tools/MenuJsonReader.h"
#include "tools/MenuSheet.h"
#include "tools/MenuSummary.h"
#include "tools/Sha256.h"

namespace {

using namespace cbrtool;

// The forms of check's and diff's JSON documents, which menu-check.schema.json and menu-diff.schema.json
// beside menu-dump.schema.json describe.
constexpr unsigned kCheckFormatVersion = 1;
constexpr unsigned kDiffFormatVersion = 1;

const char* const kDescription =
    "Checks, shows, builds, compares and rewrites RL ZR7100 menu files (.cbr) exactly as the Vatcraft editor reads and "
    "writes them.";

const char* const kFooter =
    "A FILE, IN, JSON, A, B or base FILE of - is standard input; an OUT of - is standard output. '--' ends the "
    "options.\n"
    "'cbrtool COMMAND --help' tells more of each command.\n"
    "\n"
    "Exit status: 0 done, 1 invalid menu file or JSON, 2 usage or input/output error (standard output that cannot be\n"
    "written included). check: the worst of its files. diff: 0 the menus are equal, 1 they differ, 2 trouble.";

const char* const kBuildFooter =
    "build starts from the editor's built-in default menu: what JSON leaves out keeps its default. The pictures are\n"
    "pictures.pixels when JSON has them; else each picture that pictures.pixelCrc16 names by its checksum is taken\n"
    "from the base FILE (a dump without --pictures names them so), and without a base such a picture is an error;\n"
    "with neither, every picture is the blank white one (pictures.count of them, else one). As every save does, it\n"
    "recomputes the header with all its offsets, every CRC, config.imageCount, the group count the file stores (user\n"
    "groups + 1) and the all-recipes names of group slot 0; those values in JSON are not used. A value the file "
    "cannot\n"
    "hold is refused with its JSON path and nothing is written; a value the file holds but the editor would refuse is\n"
    "written as given and named in a warning on standard error (with --strict: refused). For a FILE written by this\n"
    "writer (roundtrip writes one), 'cbrtool dump --pictures FILE | cbrtool build - OUT' gives FILE byte for byte.\n"
    "JSON deeper, larger or with more values than any menu's dump, or with a key given twice, is refused.";

const char* const kDiffFooter =
    "diff compares the menus as the editor reads them, not the bytes, and leaves out the CRCs. Fields have the names\n"
    "of dump; products, user groups and pictures are numbered from 1, lanes from 1 to 12. A lane is named by its\n"
    "group's English name (ALL RECIPE for all recipes) and shows the products with their names; a membership is a\n"
    "product joining or leaving a group. The header offsets and config.imageCount that follow from the number of\n"
    "pictures (listed as \"pictures count\") are left out unless --all. With --json, standard output is one JSON\n"
    "document (menu-diff.schema.json), whatever --quiet says.";

// The list of commands shows each with its options and operands, as a technician types it.
class Formatter final : public CLI::Formatter {
public:
    Formatter() {
        label("SUBCOMMAND", "COMMAND");
        // The width of the left column in the help; make_subcommand() hands the same width to
        // format_help(), so the descriptions of commands and options line up.
        column_width(47);
    }
    // Builds the left column of the command list from the options the command holds, so a new
    // option shows up without any text to keep in step. For build it gives "build [--base FILE]
    // [--strict] JSON OUT".
    std::string make_subcommand(const CLI::App* command) const override {
        std::string synopsis = command->get_name();
        // Two passes, because the options are kept in the order they were added and build adds its
        // operands before --base: the first pass takes the options, the second the operands. The
        // help flag is left out.
        for (const CLI::Option* option : command->get_options()) {
            if (option == command->get_help_ptr() || option->get_positional()) continue;
            const std::string value = option->get_type_name();
            synopsis += " [" + option->get_name() + (value.empty() ? "" : " " + value) + "]";
        }
        for (const CLI::Option* option : command->get_options())
            if (option->get_positional()) synopsis += " " + make_option_usage(option);
        std::stringstream out;
        CLI::detail::format_help(out, synopsis, command->get_description(), column_width_);
        return out.str();
    }
    // Operands that come in more than one form (sheet's) name their forms in their type name.
    std::string make_option_usage(const CLI::Option* option) const override {
        // operand() and addCheck() clear the type name, so their operands fall through to the
        // library's form; sheet's FILES has one and shows as "[A] FILE OUT.html".
        if (option->get_positional() && !option->get_type_name().empty()) return option->get_type_name();
        return CLI::Formatter::make_option_usage(option);
    }
    // Has to follow the same condition as make_option_usage(): the type name already stands in
    // place of the operand's name there, and the library's version would print it a second time
    // beside it.
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_positional() && !option->get_type_name().empty()) return "";
        return CLI::Formatter::make_option_opts(option);
    }
};

// An operand of a command: named in capitals, of no type that needs telling.
CLI::Option* operand(CLI::App* command, const std::string& name, std::string& value, const std::string& help) {
    // Without the empty type name, CLI11 would give a string operand the type TEXT, and Formatter
    // would show that in place of the operand's name.
    return command->add_option(name, value, help)->required()->type_name("");
}

// A menu with records of its own, so that two can be held at once.
struct OwnMenu : LoadedMenu {
    // These own the records, while library and groups in the base are plain pointers to them. The
    // records lie on the heap, so moving an OwnMenu leaves those pointers right; the unique_ptrs
    // rule out copying, which would leave two menus on one set of records.
    std::unique_ptr<ProductLibrary> ownLibrary = std::make_unique<ProductLibrary>();
    std::unique_ptr<ProductGroups_Tag> ownGroups = std::make_unique<ProductGroups_Tag>();
    OwnMenu() {
        library = ownLibrary.get();
        groups = ownGroups.get();
    }
};

// Reads the menu file `path` into `menu`: kDone, or the status, with the reason said on standard
// error after the file's name.
int loadMenuOrReport(const std::string& path, LoadedMenu& menu) {
    std::string error;
    const int status = loadMenu(path, menu, error);
    if (status != kDone) report(shownName(path) + ": " + error);
    return status;
}

// Reads the menus of `command` (A and B, or one alone) into `menus`, in order, as
// loadMenuOrReport() does: kDone, or the status of the first that does not read. Standard input
// gives one of two at most.
int loadMenus(const std::string& command, const std::vector<std::string>& paths, std::vector<OwnMenu>& menus) {
    if (paths.size() == 2 && paths[0] == "-" && paths[1] == "-") {
        report(command + " reads standard input for A or for B, not both");
        return kTrouble;
    }
    menus = std::vector<OwnMenu>(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k)
        if (const int status = loadMenuOrReport(paths[k], menus[k]); status != kDone) return status;
    return kDone;
}

// ---- check ----------------------------------------------------------------------------------

using Json = nlohmann::ordered_json;

// A JSON document on standard output. Names that are not UTF-8 (a file's, from the command line)
// are printed with U+FFFD in place of their bad bytes rather than refused.
void printJson(const Json& json) { std::cout << json.dump(2, ' ', false, Json::error_handler_t::replace) << "\n"; }

struct CheckOperands {
    std::vector<std::string> files;
    bool strict = false;
    bool json = false;
};

Json checkedFile(const std::string& file, const LoadedMenu& menu, const std::vector<MenuFinding>& findings) {
    Json warnings = Json::array();
    for (const MenuFinding& finding : findings) warnings.push_back({{"path", finding.path}, {"message", finding.text}});
    return Json{{"name", file},
                {"reads", true},
                {"bytes", menu.bytes.size()},
                {"sha256", sha256Hex(menu.bytes)},
                {"summary",
                 {{"line", menuSummaryLine(*menu.library, *menu.groups, menu.images, findings.size())},
                  {"productsEnabled", enabledProductCount(*menu.library)},
                  {"userGroups", userGroupCount(*menu.groups)},
                  {"pictures", menu.images.size()}}},
                {"warnings", warnings},
                {"error", nullptr}};
}

int check(const CheckOperands& in) {
    int worst = kDone;
    Json files = Json::array();
    for (const std::string& file : in.files) {
        LoadedMenu menu;
        std::string error;
        int status = loadMenu(file, menu, error);
        if (status != kDone) {
            worst = std::max(worst, status);
            if (in.json)
                files.push_back({{"name", file}, {"reads", false}, {"warnings", Json::array()}, {"error", error}});
            else std::cerr << printedName(file) << ": " << error << "\n";
            continue;
        }
        const std::vector<MenuFinding> findings = menuFindings(*menu.library, *menu.groups, menu.images);
        if (in.strict && !findings.empty()) worst = std::max(worst, kInvalid);
        if (in.json) {
            files.push_back(checkedFile(file, menu, findings));
            continue;
        }
        std::cout << printedName(file) << ": "
                  << menuSummaryLine(*menu.library, *menu.groups, menu.images, findings.size()) << "\n";
        // After the file's line, so that a terminal shows them below it.
        std::cout.flush();
        for (const MenuFinding& finding : findings)
            std::cerr << printedName(file) << ": warning: " << escapedLine(finding.line()) << "\n";
    }
    if (in.json) printJson(Json{{"formatVersion", kCheckFormatVersion}, {"status", worst}, {"files", files}});
    return worst;
}

void addCheck(CLI::App& app, int& status) {
    auto operands = std::make_shared<CheckOperands>();
    CLI::App* command = app.add_subcommand(
        "check",
        "read each FILE as the editor would and judge it by the editor's rules: a line each, its name, then OK and a "
        "summary, or the problem");
    command->add_option("FILE", operands->files, "menu files")->required()->type_name("");
    command->add_flag("--strict", operands->strict,
                      "exit with status 1 when a file holds a value the editor would refuse");
    command->add_flag("--json", operands->json, "print one JSON document of all the files instead of lines");
    command->footer(
        "The lines of the files that read go to standard output: the name, then OK and the summary, or the number of\n"
        "warnings in place of OK. Each warning is a line of its own on standard error, after the file's name: a value\n"
        "the file holds but the editor would refuse, as build warns of it. The lines of the files that do not read go\n"
        "to standard error. With --json, standard output is one JSON document (menu-check.schema.json) and nothing "
        "goes\n"
        "to standard error for the files.");
    command->callback([operands, &status] { status = check(*operands); });
}

// ---- dump ---------------------------------------------------------------------------------------

int dump(const std::string& file, bool withPixels) {
    LoadedMenu menu;
    if (const int status = loadMenuOrReport(file, menu); status != kDone) return status;
    std::cout << menuToJson(*menu.library, *menu.groups, menu.images, withPixels).dump(2) << "\n";
    return kDone;
}

void addDump(CLI::App& app, int& status) {
    struct Operands {
        std::string file;
        bool pictures = false;
    };
    auto operands = std::make_shared<Operands>();
    CLI::App* command = app.add_subcommand("dump", "print the whole menu of FILE as JSON");
    operand(command, "FILE", operands->file, "a menu file");
    command->add_flag("--pictures", operands->pictures,
                      "add the pixels of every picture: 70 rows of 70 pixel words in hex (7fff is white)");
    command->footer(
        "The JSON carries \"formatVersion\": " + std::to_string(kDumpFormatVersion) +
        "; its JSON Schema, menu-dump.schema.json (in docs/ of the source, share/cbrtool/ when installed),\n"
        "describes it field by field.");
    command->callback([operands, &status] { status = dump(operands->file, operands->pictures); });
}

// ---- build --------------------------------------------------------------------------------------

struct BuildOperands {
    // A path, or - for standard input.
    std::string json;
    std::string out;
    // Stays empty when --base is not given, which build() takes as having no base.
    std::string base;
    bool strict = false;
};

int build(const BuildOperands& in) {
    LoadedMenu menu;
    BuildOptions options;
    ImageList basePictures;
    if (!in.base.empty()) {
        if (const int status = loadMenuOrReport(in.base, menu); status != kDone) return status;
        basePictures = std::move(menu.images);
        options.basePictures = &basePictures;
        options.baseName = shownName(in.base);
    }

    const Input input = readInput(in.json, kMenuJsonLimits.bytes,
                                  [](std::uint64_t bytes, bool atLeast) { return menuJsonTooLarge(bytes, atLeast); });
    if (input.status != kDone) {
        report(shownName(in.json) + ": " + input.error);
        return input.status;
    }
    const MenuJsonRead read = readMenuJson(input.bytes);
    if (!read.ok) {
        report(read.notJson ? shownName(in.json) + " is not JSON: " + read.error : read.error);
        return kInvalid;
    }

    const BuildReport built = menuFromJson(read.json, *menu.library, *menu.groups, menu.images, options);
    for (const std::string& error : built.errors) report(error);
    if (!built.errors.empty()) return kInvalid;
    for (const std::string& warning : built.warnings) report(in.strict ? warning : "warning: " + warning);
    if (in.strict && !built.warnings.empty()) return kInvalid;
    return writeMenu(in.out, menu);
}

void addBuild(CLI::App& app, int& status) {
    auto operands = std::make_shared<BuildOperands>();
    CLI::App* command =
        app.add_subcommand("build", "write the menu that JSON (in the form dump gives) describes as OUT");
    operand(command, "JSON", operands->json, "the menu as JSON");
    operand(command, "OUT", operands->out, "the menu file to write");
    command
        ->add_option("--base", operands->base,
                     "take the pixels of the pictures that JSON gives by their checksum from this menu file")
        ->type_name("FILE");
    command->add_flag("--strict", operands->strict,
                      "refuse what the editor would refuse, instead of writing it with a warning");
    command->footer(kBuildFooter);
    command->callback([operands, &status] { status = build(*operands); });
}

// ---- diff ---------------------------------------------------------------------------------------

// diff's statuses are those of diff(1): 0 equal, 1 different, 2 trouble.
constexpr int kDiffer = 1;

struct DiffOperands {
    std::string a, b;
    bool quiet = false;
    bool all = false;
    bool json = false;
};

int diff(const DiffOperands& in) {
    std::vector<OwnMenu> menus;
    // An unreadable menu is trouble, not a difference.
    if (loadMenus("diff", {in.a, in.b}, menus) != kDone) return kTrouble;
    nlohmann::ordered_json dumps[2];
    for (int k = 0; k < 2; ++k) dumps[k] = menuToJson(*menus[k].library, *menus[k].groups, menus[k].images, true);
    const std::vector<MenuDifference> differences = menuDifferenceList(dumps[0], dumps[1], {in.all});
    if (in.json) {
        Json list = Json::array();
        for (const MenuDifference& difference : differences) list.push_back(differenceJson(difference));
        printJson(Json{{"formatVersion", kDiffFormatVersion},
                       {"a", in.a},
                       {"b", in.b},
                       {"equal", differences.empty()},
                       {"differences", list}});
    } else if (!in.quiet) {
        for (const MenuDifference& difference : differences) std::cout << escapedLine(difference.line) << "\n";
    }
    return differences.empty() ? kDone : kDiffer;
}

void addDiff(CLI::App& app, int& status) {
    auto operands = std::make_shared<DiffOperands>();
    CLI::App* command = app.add_subcommand("diff", "list what differs between the menus of A and B, field by field");
    operand(command, "A", operands->a, "a menu file");
    operand(command, "B", operands->b, "a menu file");
    command->add_flag("-q,--quiet", operands->quiet, "print nothing: the exit status alone tells");
    command->add_flag("--all", operands->all,
                      "also the header offsets and config.imageCount that follow from the number of pictures");
    command->add_flag("--json", operands->json, "print one JSON document of the differences instead of lines");
    command->footer(kDiffFooter);
    command->callback([operands, &status] { status = diff(*operands); });
}

// ---- roundtrip ----------------------------------------------------------------------------------

int roundtrip(const std::string& in, const std::string& out) {
    LoadedMenu menu;
    if (const int status = loadMenuOrReport(in, menu); status != kDone) return status;
    return writeMenu(out, menu);
}

void addRoundtrip(CLI::App& app, int& status) {
    struct Operands {
        std::string in, out;
    };
    auto operands = std::make_shared<Operands>();
    CLI::App* command = app.add_subcommand("roundtrip", "read IN and write it again as OUT with the editor's writer");
    operand(command, "IN", operands->in, "a menu file");
    operand(command, "OUT", operands->out, "the menu file to write");
    command->callback([operands, &status] { status = roundtrip(operands->in, operands->out); });
}

// ---- set and copy-product -------------------------------------------------------------------

// Where a changed menu goes: OUT when given, else back into FILE, which must then be a file.
std::string outputOf(const std::string& file, const std::string& out) { return out.empty() ? file : out; }

bool refuseStandardInputInPlace(const std::string& command, const std::string& file, const std::string& out) {
    if (file != "-" || !out.empty()) return false;
    report(command + " reads the menu from standard input: give -o OUT (- for standard output)");
    return true;
}

struct SetOperands {
    std::string file;
    std::string out;
    std::vector<std::string> assignments;
};

int set(const SetOperands& in) {
    if (refuseStandardInputInPlace("set", in.file, in.out)) return kTrouble;
    LoadedMenu menu;
    if (const int status = loadMenuOrReport(in.file, menu); status != kDone) return status;
    // Every assignment first, in order, as the operator would enter them; the menu is written only
    // when all of them were taken.
    for (const std::string& assignment : in.assignments) {
        if (const std::string refused = applyAssignment(assignment, *menu.library, *menu.groups, menu.images);
            !refused.empty()) {
            report(assignment + ": " + refused);
            return kInvalid;
        }
    }
    return writeMenu(outputOf(in.file, in.out), menu);
}

void addSet(CLI::App& app, int& status) {
    auto operands = std::make_shared<SetOperands>();
    CLI::App* command = app.add_subcommand(
        "set", "change values of the menu FILE, each through the editor's rule, and save it (in place unless -o)");
    operand(command, "FILE", operands->file, "a menu file");
    command->add_option("ASSIGNMENT", operands->assignments, "PATH=VALUE")->required()->type_name("ASSIGNMENT...");
    command->add_option("-o,--output", operands->out, "write the changed menu as OUT and leave FILE as it is")
        ->type_name("OUT");
    command->footer(
        "ASSIGNMENT is PATH=VALUE, with the fields as dump names them:\n"
        "  product.N.FIELD=VALUE       N the product's number, 1 to 40; FIELD cookTemp, cookFlex, filterCount,\n"
        "                              cookTime, shakeTime1, shakeTime2, drainTimer, holdTime, instantOn (seconds,\n"
        "                              or MM:SS or HH:MM:SS), basketOption (NONE, OPTION, FULL or 0 to 2),\n"
        "                              productEnabled, aifEnabled (0 or 1), imageIndex, name.LANGUAGE\n"
        "  group.G.name.LANGUAGE=TEXT  G a user group's number; group.G.groupOn=1 turns the others OFF\n"
        "  lane.GROUP.N=PRODUCT        GROUP ALL or a user group's number, N the lane 1 to 12, PRODUCT a\n"
        "                              product that the lane list offers\n"
        "The assignments are taken in order, each checked as the editor checks what the operator enters, against\n"
        "the menu as the assignments before it left it. A refused one is named with the editor's message, exit\n"
        "status 1, and nothing is written. The menu is saved with the editor's writer and its safe save.");
    command->callback([operands, &status] { status = set(*operands); });
}

struct CopyOperands {
    std::string a, b, out;
    int from = 0, to = 0;
};

int copyProductCommand(const CopyOperands& in) {
    for (const int number : {in.from, in.to}) {
        if (number >= 1 && number <= kProductCount) continue;
        report(std::to_string(number) + ": the products are numbered 1 to 40");
        return kTrouble;
    }
    if (refuseStandardInputInPlace("copy-product", in.b, in.out)) return kTrouble;
    std::vector<OwnMenu> menus;
    if (const int status = loadMenus("copy-product", {in.a, in.b}, menus); status != kDone) return status;
    if (const std::string refused =
            copyProduct(*menus[0].library, menus[0].images, in.from - 1, *menus[1].library, menus[1].images, in.to - 1);
        !refused.empty()) {
        report("product " + std::to_string(in.from) + " of " + shownName(in.a) + ": " + refused);
        return kInvalid;
    }
    return writeMenu(outputOf(in.b, in.out), menus[1]);
}

void addCopyProduct(CLI::App& app, int& status) {
    auto operands = std::make_shared<CopyOperands>();
    CLI::App* command = app.add_subcommand(
        "copy-product", "copy product N of menu A onto product M of menu B, with its picture, and save B");
    operand(command, "A", operands->a, "the menu to copy from");
    command->add_option("N", operands->from, "the product's number in A")->required()->type_name("N");
    operand(command, "B", operands->b, "the menu to copy into");
    command->add_option("M", operands->to, "the product's number in B")->required()->type_name("M");
    command->add_option("-o,--output", operands->out, "write the changed B as OUT and leave B as it is")
        ->type_name("OUT");
    command->footer(
        "Product M of B takes product N's names in every language, its settings and its picture. The picture is\n"
        "added to B's image list, or B's own equal picture is used; with 40 pictures in B and none equal the copy\n"
        "is refused. B's groups and lanes stay as they are: M keeps its memberships of B's groups (a switched-off\n"
        "product leaves them, as in the editor), and the lanes of B that name M offer the copied product. Refused\n"
        "too, with exit status 1 and nothing written: menus in different temperature units, and a product that B's\n"
        "editor would refuse (a name that another product of B has, a value out of range).");
    command->callback([operands, &status] { status = copyProductCommand(*operands); });
}

// ---- sheet --------------------------------------------------------------------------------------

// Whether `path` is a file that holds a menu, or is named as one (a damaged menu is still worth
// keeping): a sheet must not take its place. The file looked at is the one a save would replace,
// through any links: a link named *.html to a menu guards the menu.
bool holdsMenu(const std::string& path) {
    const std::string file = fileSavedAs(path);
    files::NodeInfo info;
    if (files::systemFiles().inspect(file, true, info) != 0 || info.kind != files::NodeKind::File) return false;
    for (const std::string& name : {path, file}) {
        // The extension: from the last dot of the name's last part, unless that dot begins it
        // (".cbr" alone is a name without one).
        const std::string last = files::lastPathPart(name);
        const std::size_t dot = last.rfind('.');
        if (dot == std::string::npos || dot == 0) continue;
        std::string extension = last.substr(dot);
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".cbr") return true;
    }
    OwnMenu menu;
    std::string error;
    return loadMenu(file, menu, error) == kDone;
}

// A page to a pipe, a FIFO or a device (/dev/stdout, a shell's >(...)) goes straight into it: there
// is no file there to keep.
int writeIntoNode(const std::string& out, const std::string& page) {
    const int fd = files::openFile(out, O_WRONLY | O_NOCTTY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    for (std::size_t done = 0; error == 0 && done < page.size();) {
        const ssize_t n = ::write(fd, page.data() + done, page.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        else done += static_cast<std::size_t>(n);
    }
    if (fd >= 0 && ::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0) return kDone;
    report("cannot write " + shownName(out) + ": " + files::errorText(error));
    return kTrouble;
}

// A page to a file is saved as a menu is: a full disk or a file-size limit leaves the old page as
// it was, and a new one not at all.
int writePage(const std::string& out, const std::string& page) {
    files::NodeInfo info;
    if (files::systemFiles().inspect(out, true, info) == 0 && info.kind != files::NodeKind::File &&
        info.kind != files::NodeKind::Folder)
        return writeIntoNode(out, page);
    const Outcome outcome = writeFileSafely(out, std::vector<std::uint8_t>(page.begin(), page.end()));
    if (outcome.ok) return kDone;
    report(outcome.inPlace ? outcome.message : "cannot write " + shownName(out) + ": " + outcome.reason);
    return kTrouble;
}

struct SheetOperands {
    std::string language = "English";
    bool enabledOnly = false;
    std::vector<std::string> files;  // FILE OUT, or A B OUT
};

// When the page is made, as it says it: now, or SOURCE_DATE_EPOCH's moment when that is set, so
// that a page made again of the same file comes out the same. Empty when SOURCE_DATE_EPOCH is no
// count of seconds.
std::string pageDate() {
    std::time_t when = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        long long seconds = 0;
        const char* end = epoch + std::strlen(epoch);
        const auto [at, error] = std::from_chars(epoch, end, seconds);
        if (error != std::errc() || at != end || seconds < 0) return {};
        when = static_cast<std::time_t>(seconds);
    }
    std::tm utc{};
    char text[32] = {};
    if (!::gmtime_r(&when, &utc) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return {};
    return text;
}

// The page of the last menu, marked where it differs from the first when there are two.
int sheet(const SheetOperands& in) {
    const int language = sheetLanguage(in.language);
    if (language < 0) {
        report("no language '" + in.language +
               "'; the languages are English, French, French Canadian, Spanish, Portuguese, German, Swedish, Russian, "
               "Italian and Katakana");
        return kTrouble;
    }
    std::vector<std::string> files = in.files;
    const std::string out = files.back();
    files.pop_back();
    std::vector<OwnMenu> menus;
    if (const int status = loadMenus("sheet", files, menus); status != kDone) return status;
    SheetOptions options{in.enabledOnly, pageDate()};
    if (options.madeAt.empty()) {
        report("SOURCE_DATE_EPOCH is not a count of seconds since 1970-01-01 00:00:00 UTC");
        return kTrouble;
    }
    std::vector<SheetMenu> shown;
    for (std::size_t k = 0; k < files.size(); ++k)
        shown.push_back({files[k] == "-" ? "standard input" : files[k], *menus[k].library, *menus[k].groups,
                         menus[k].images, &menus[k].bytes});
    const std::string page =
        menuSheet(shown.back(), static_cast<std::uint8_t>(language), shown.size() == 2 ? &shown[0] : nullptr, options);
    if (out == "-") {
        // Through the checked standard output, whose failure main() reports.
        std::cout << page;
        return kDone;
    }
    if (holdsMenu(out)) {
        report(shownName(out) + " is a menu file; a sheet is not written over it");
        return kTrouble;
    }
    return writePage(out, page);
}

void addSheet(CLI::App& app, int& status) {
    auto operands = std::make_shared<SheetOperands>();
    CLI::App* command = app.add_subcommand(
        "sheet", "write the menu of FILE as one HTML page to look at and print; beside A, marked where it differs");
    command
        ->add_option("--language", operands->language, "the language whose names come first (English when not given)")
        ->type_name("NAME");
    command->add_flag("--enabled-only", operands->enabledOnly,
                      "show the cards of the enabled products alone (beside A: of those enabled in either)");
    command
        ->add_option(
            "FILES", operands->files,
            "[A] FILE OUT.html: the menu to show, the page to write, and before them the menu to compare it with")
        ->required()
        ->expected(2, 3)
        ->type_name("[A] FILE OUT.html");
    command->footer(
        "The page records the file's size, SHA-256 and summary with the warnings check gives, and the date it was "
        "made\n"
        "(UTC; SOURCE_DATE_EPOCH when set). It shows every product with its picture, names and settings as the editor\n"
        "shows them (times in mm:ss, from one hour on in hh:mm:ss), the groups and the lanes. With A and B it is the\n"
        "page of B with every difference from A marked and A's value beside it; its summary counts the differences as\n"
        "diff does, and their whole list stands open. NAME is a language as the editor lists it: English, French,\n"
        "French Canadian, Spanish, Portuguese, German, Swedish, Russian, Italian, Katakana. The page needs no other\n"
        "file and no script. A sheet is not written over a menu file.");
    command->callback([operands, &status] { status = sheet(*operands); });
}

// ---- the command line ---------------------------------------------------------------------------

int run(int argc, char** argv) {
    CLI::App app(kDescription, "cbrtool");
    app.formatter(std::make_shared<Formatter>());
    app.set_version_flag("--version", std::string("cbrtool ") + kProgramVersion);
    app.require_subcommand(1);
    // "/path/menu.cbr" is a file on every platform, never an option written Windows' way.
    app.allow_windows_style_options(false);
    app.footer(kFooter);
    int status = kDone;
    addCheck(app, status);
    addDump(app, status);
    addBuild(app, status);
    addDiff(app, status);
    addRoundtrip(app, status);
    addSet(app, status);
    addCopyProduct(app, status);
    addSheet(app, status);
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) command->group("Commands");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // --help and --version, printed on standard output.
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        const CLI::App* command = app.get_subcommands().empty() ? nullptr : app.get_subcommands().front();
        const std::vector<std::string> left = app.remaining();
        if (!command && left.empty()) report("no command given");
        else if (!command)
            report((left.front().starts_with("-") ? "unknown option " : "unknown command ") +
                   (left.front() == "-" ? "'-'" : shownName(left.front())));
        else report(error.what());
        std::cerr << "Try 'cbrtool " << (command ? command->get_name() + " " : "") << "--help'.\n";
        return kTrouble;
    } catch (const std::exception& error) {
        // What the system could not give (memory, a digest): said, not an abort.
        report(error.what());
        return kTrouble;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe on the output, and a file-size limit (ulimit -f), are errors to report, not
    // reasons to die unheard: the writes fail with EPIPE and EFBIG instead.
#ifndef _WIN32
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    holdClosedStandardStreams();
    // A menu piped through (dump - | build - -) must arrive as the bytes it was.
    files::binaryStandardStreams();
    StandardOutput output;
    const int status = run(argc, argv);
    if (const int error = output.close(); error != 0) {
        report(std::string("cannot write standard output: ") + files::errorText(error));
        return kTrouble;
    }
    return status;
}
