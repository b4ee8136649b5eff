#include "tools/CommandSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "data/KP8Menus.h"
#include "data/MenuRules.h"
#include "file/MenuFile.h"

namespace cbrtool {

std::string shownName(const std::string& path) { return path == "-" ? "standard input" : "'" + path + "'"; }

void report(const std::string& line) { std::cerr << "cbrtool: " << line << "\n"; }

Input readInput(const std::string& path, std::uint64_t limit, const TooLarge& tooLarge) {
    Input input;
    const auto failed = [&](const char* what, int error) {
        input.status = kTrouble;
        input.error = std::string(what) + ": " + std::strerror(error);
        return input;
    };
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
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
    if (outcome.ok) return kDone;
    // Every read failure has the editor's message, a file cut short or an offset of 0 included.
    error = outcome.message.empty() ? outcome.reason : outcome.message;
    return kInvalid;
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
    // A file system may report a failed write only now (a full disk over NFS).
    if (::close(STDOUT_FILENO) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
    closed_ = true;
    return error_;
}

}  // namespace cbrtool
