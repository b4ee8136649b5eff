// What the commands of cbrtool share: their exit statuses, inputs read whole from a file or
// standard input, menus read and written as the editor reads and writes them, and a standard
// output whose every failure is seen.
#pragma once

#include <cstdint>
#include <functional>
#include <streambuf>
#include <string>
#include <vector>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

namespace cbrtool {

constexpr int kDone = 0;
constexpr int kInvalid = 1;  // an invalid menu file or JSON
constexpr int kTrouble = 2;  // usage, input or output

// How a message names an input or output: "standard input" for "-", else the name in quotes:
// 'NAME', or $'NAME' with its control characters escaped as a shell writes them (printedName).
std::string shownName(const std::string& path);

// A name as a line shows it: as it is, unless it holds a control character (a line break could
// make one name's line read as another file's): then in the shell's $'...' quoting, \n, \t,
// \r, \', \\ and \xHH for the other ASCII controls, \uXXXX for those of U+0080 to U+009F.
std::string printedName(const std::string& name);

// Prints "cbrtool: LINE" on standard error, every control character in it escaped as
// printedName() does, so that no message can print a line of its own.
void report(const std::string& line);

// `line` with its control characters escaped as report() escapes them, for lines of one's own.
std::string escapedLine(const std::string& line);

// `text` on one line: an editor's message or a name with every line break a space.
std::string oneLine(std::string text);

struct Input {
    int status = kDone;
    std::vector<std::uint8_t> bytes;
    std::string error;  // why not, without the name: "cannot open: No such file or directory"
};

// What to say of an input past the bound: its size, or with `atLeast` the bound it went past.
using TooLarge = std::function<std::string(std::uint64_t bytes, bool atLeast)>;

// Reads all of `path` ("-": standard input) at once, so that pipes, FIFOs and /dev/stdin read as
// files do. More than `limit` bytes is invalid (kInvalid): a file is refused by its size before
// it is read, a pipe once it has gone past the bound.
Input readInput(const std::string& path, std::uint64_t limit, const TooLarge& tooLarge);

// The working menu, as the editor holds it.
struct LoadedMenu {
    ProductLibrary* library;
    ProductGroups_Tag* groups;
    ImageList images;
    std::vector<std::uint8_t> bytes;  // the file as it was read, once loadMenu() succeeded
    LoadedMenu();
};

// Reads the menu file `path` into the menu's records, which hold the default menu first as in the
// editor (a record the file leaves out keeps the default's). kDone, or the status with the editor's message or the
// input error in `error`.
int loadMenu(const std::string& path, LoadedMenu& menu, std::string& error);

// Writes the menu as `out` with the editor's writer: a file through its safe save, "-" as the
// bytes the writer makes, to standard output. Says on standard error what went wrong.
int writeMenu(const std::string& out, LoadedMenu& menu);

// Standard output through a buffer of its own, in place of std::cout's while it lives, so that
// a write that fails is seen with its reason however much was written: a dump into a full disk
// must not end in success.
class StandardOutput final : public std::streambuf {
public:
    StandardOutput();
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Flushes and closes standard output: 0 when every byte went out (or none was given to it,
    // so that a command that prints nothing does not fail on a closed standard output), else the
    // error of the first write that failed (or of the close).
    int close();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool drain();
    bool send(const char* data, std::size_t size);

    std::vector<char> buffer_;
    std::streambuf* previous_;
    int error_ = 0;
    bool closed_ = false;
    bool given_ = false;  // whether any byte was given to it
};

// Where standard input, output or error is closed when the program starts, puts /dev/null in its
// place, opened the other way round: using it still fails (EBADF) as using a closed one does, but
// no file the program opens can get its number and receive what is meant for it.
void holdClosedStandardStreams();

}  // namespace cbrtool
