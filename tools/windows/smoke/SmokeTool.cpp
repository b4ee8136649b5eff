// A command-line program as cbrtool is one: CLI11 reads its options, nlohmann-json writes its
// JSON, and a binary file goes to standard output, which on Windows is in text mode until the
// program says otherwise.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
    CLI::App app{"Vatcraft's Windows smoke tool"};
    app.require_subcommand(1);
    std::string name;
    auto* json = app.add_subcommand("json", "print NAME as JSON");
    json->add_option("NAME", name)->required();
    bool textMode = false;
    auto* bytes = app.add_subcommand("bytes", "write the bytes 0A 1A 0D 0A 00 1A FF 0A to standard output");
    bytes->add_flag("--text-mode", textMode, "leave standard output in text mode");
    CLI11_PARSE(app, argc, argv);

    if (*json) {
        std::cout << nlohmann::json{{"name", name}, {"length", name.size()}}.dump() << '\n';
        return 0;
    }
#ifdef _WIN32
    if (!textMode) _setmode(_fileno(stdout), _O_BINARY);
#endif
    const char awkward[] = {'\x0a', '\x1a', '\x0d', '\x0a', '\x00', '\x1a', '\xff', '\x0a'};
    return std::fwrite(awkward, 1, sizeof awkward, stdout) == sizeof awkward && std::fflush(stdout) == 0 ? 0 : 1;
}
