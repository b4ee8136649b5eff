// The few C-library file calls that the reader, the file streams and cbrtool make directly, the
// same on every platform: names are UTF-8 everywhere, and every file is opened as bytes.
//
// On Windows the C runtime opens a file in text mode unless told otherwise (a line feed written
// becomes CR LF, a read stops at byte 0x1A) and takes a narrow name in the ANSI code page; its
// open() knows neither O_CLOEXEC nor O_NOCTTY nor O_NONBLOCK. Those that mean nothing there are
// defined as no flag, so that one call serves both.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "file/PlatformFiles.h"

#ifdef _WIN32
#include <io.h>
#ifndef O_CLOEXEC
#define O_CLOEXEC O_NOINHERIT  // not inherited by a program started meanwhile
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0  // no terminals to take control of
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0  // opening a file never waits for a writer
#endif
#ifndef S_ISSOCK
#define S_ISSOCK(mode) 0
#endif
#ifndef S_ISLNK
#define S_ISLNK(mode) 0  // the C runtime's modes name no links
#endif
#else
#ifndef O_BINARY
#define O_BINARY 0  // every file is bytes
#endif
#endif

namespace files {

// What a mode as stat() gives it says the node is.
inline NodeKind kindOf(unsigned mode) {
    if (S_ISREG(mode)) return NodeKind::File;
    if (S_ISDIR(mode)) return NodeKind::Folder;
    if (S_ISLNK(mode)) return NodeKind::Link;
    if (S_ISFIFO(mode)) return NodeKind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return NodeKind::Device;
    if (S_ISSOCK(mode)) return NodeKind::Socket;
    return NodeKind::Other;
}

// open() of the UTF-8 name `path`, in binary mode: the descriptor, or -1 with errno set.
int openFile(const std::string& path, int flags, int mode = 0);
// The platform's own text for `error` (an errno value), as its own message would say it: on
// Windows the system's text for the error that the last failed call of this thread met, where
// that is the error given.
std::string errorText(int error);
// Makes the standard streams carry bytes as they are (on Windows they start in text mode): input
// and output for the menus and pages piped through them, and standard error with them, so that
// every line the program prints ends alike, whichever stream it went to.
void binaryStandardStreams();

}  // namespace files
