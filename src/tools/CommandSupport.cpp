#include "tools/CommandSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/MenuFile.h"
#include "file/SystemCalls.h"

namespace cbrtool {

namespace {

// The length of the control character at `at` (an ASCII control, or one of U+0080 to U+009F in
// UTF-8), else 0.
std::size_t controlAt(const std::string& text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

bool holdsControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (controlAt(text, i) != 0) return true;
    return false;
}

// `text` with its control characters (and, with `quoting`, its quotes and backslashes) written as
// escapes of the shell's $'...'.
std::string escaped(const std::string& text, bool quoting) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::size_t control = controlAt(text, i);
        if (control == 2) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 15];
        } else if (control == 1) {
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\t': out += "\\t"; break;
                case '\r': out += "\\r"; break;
                default:
                    out += "\\x";
                    out += kHex[static_cast<unsigned char>(c) >> 4];
                    out += kHex[static_cast<unsigned char>(c) & 15];
            }
        } else if (quoting && (c == '\'' || c == '\\')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string printedName(const std::string& name) {
    return holdsControl(name) ? "$'" + escaped(name, true) + "'" : name;
}

std::string shownName(const std::string& path) {
    if (path == "-") return "standard input";
    return holdsControl(path) ? printedName(path) : "'" + path + "'";
}

void report(const std::string& line) { std::cerr << "cbrtool: " << escaped(line, false) << "\n"; }

std::string escapedLine(const std::string& line) { return escaped(line, false); }

std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

Input readInput(const std::string& path, std::uint64_t limit, const TooLarge& tooLarge) {
    Input input;
    const auto failed = [&](const char* what, int error) {
        input.status = kTrouble;
        input.error = std::string(what) + ": " + files::errorText(error);
        return input;
    };
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : files::openFile(path, O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed("cannot open", errno);
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    bool tooMuch = false;
    if (error == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > limit) {
        input.status = kInvalid;
        input.error = tooLarge(static_cast<std::uint64_t>(info.st_size), false);
        tooMuch = true;
    } else if (error == 0 && S_ISREG(info.st_mode)) {
        input.bytes.reserve(static_cast<std::size_t>(info.st_size));  // no second copy while it grows
    }
    std::uint8_t chunk[1 << 16];
    while (error == 0 && !tooMuch) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno != EINTR) error = errno;
            continue;
        }
        input.bytes.insert(input.bytes.end(), chunk, chunk + got);
        if (input.bytes.size() > limit) {
            input.status = kInvalid;
            input.error = tooLarge(limit, true);
            tooMuch = true;
        }
    }
    if (!standardInput) ::close(fd);
    if (error != 0) return failed("cannot read", error);
    if (tooMuch) input.bytes.clear();
    // What a pipe left of room beyond its bytes is not kept while they are parsed.
    input.bytes.shrink_to_fit();
    return input;
}

LoadedMenu::LoadedMenu() : library(KP8Menus_getProductsMenu()), groups(KP8Menus_getProductGroups()) {}

int loadMenu(const std::string& path, LoadedMenu& menu, std::string& error) {
    Input input = readInput(path, kLargestMenuFile,
                            [](std::uint64_t bytes, bool atLeast) { return menuFileTooLarge(bytes, atLeast).message; });
    if (input.status != kDone) {
        error = input.error;
        return input.status;
    }
    KP8Menus_loadDefaultLibrary(*menu.library, *menu.groups);
    const Outcome outcome =
        readMenuBytes(input.bytes.data(), input.bytes.size(), *menu.library, *menu.groups, menu.images);
    if (outcome.ok) {
        menu.bytes = std::move(input.bytes);
        return kDone;
    }
    // Every read failure has the editor's message, a file cut short or an offset of 0 included.
    error = outcome.message.empty() ? outcome.reason : outcome.message;
    return kInvalid;
}

void holdClosedStandardStreams() {
#ifdef _WIN32
    // The C runtime keeps descriptors 0 to 2 for the standard streams even where the program was
    // started without them: no file it opens can get their numbers.
#else
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
        // open() takes the lowest free number: this one, as those below it are open.
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
#endif
}

int writeMenu(const std::string& out, LoadedMenu& menu) {
    if (out != "-") {
        const Outcome outcome = writeMenuFile(out, *menu.library, *menu.groups, menu.images);
        if (outcome.ok) return kDone;
        if (outcome.kind == Outcome::Kind::SaveWarning) {
            report(outcome.message);
            return kInvalid;
        }
        // In place, but not sure to survive a power cut: the message says so itself.
        report(outcome.inPlace ? outcome.message : "cannot write " + shownName(out) + ": " + outcome.reason);
        return kTrouble;
    }
    // The writer's own refusal, as for a file; standard output is for the menu alone.
    std::string warning;
    if (isAnyGroupNameEmpty(*menu.groups, LangEnglish, &warning)) {
        report(warning);
        return kInvalid;
    }
    MemoryStream bytes;
    writeMenuStream(bytes, *menu.library, *menu.groups, menu.images);
    std::cout.write(reinterpret_cast<const char*>(bytes.bytes().data()),
                    static_cast<std::streamsize>(bytes.bytes().size()));
    return kDone;
}

// ---- standard output ----------------------------------------------------------------------------

StandardOutput::StandardOutput() : buffer_(1 << 16), previous_(std::cout.rdbuf(this)) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::~StandardOutput() {
    close();
    std::cout.rdbuf(previous_);
}

bool StandardOutput::send(const char* data, std::size_t size) {
    if (size > 0) given_ = true;
    // After the first failure nothing more is written: what follows would only be a part.
    while (size > 0 && error_ == 0 && !closed_) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return error_ == 0;
}

bool StandardOutput::drain() {
    const bool sent = send(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return sent;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize StandardOutput::xsputn(const char* data, std::streamsize size) {
    const auto count = static_cast<std::size_t>(size);
    if (count <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, count);
        pbump(static_cast<int>(count));
        return size;
    }
    // Larger than the room left: what is buffered, then this straight through.
    if (!drain() || !send(data, count)) return 0;
    return size;
}

int StandardOutput::sync() { return drain() ? 0 : -1; }

int StandardOutput::close() {
    if (closed_) return error_;
    drain();
    // A file system may report a failed write only now (a full disk over NFS). Nothing written,
    // nothing to fail.
    if (::close(STDOUT_FILENO) != 0 && given_ && error_ == 0 && errno != EINTR) error_ = errno;
    closed_ = true;
    return error_;
}

}  // namespace cbrtool
