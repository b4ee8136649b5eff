// What became of a request that a rule or a file operation may refuse: done, or not done with
// what the operator is told and, for a technician, why.
#pragma once

#include <string>

struct Outcome {
    // How the window tells the operator.
    enum class Kind {
        Plain,         // a message box without caption or icon
        ValueWarning,  // a refused value: the caption "Warning" and the warning sign
        SaveWarning,   // a refused save: the caption "Warning..." and the warning sign
        Silent,        // nothing is shown
    };

    bool ok = true;
    Kind kind = Kind::Plain;
    std::string message;  // UTF-8; empty when done or silent
    std::string reason;   // why it was not done, in a technician's words; empty when done
    // A save that failed only after the new file took the target's place.
    bool inPlace = false;

    static Outcome success() { return {}; }
    static Outcome refused(std::string text, Kind kind = Kind::Plain) {
        std::string why = text;
        return {false, kind, std::move(text), std::move(why)};
    }
    static Outcome silent(std::string why) { return {false, Kind::Silent, {}, std::move(why)}; }
};
