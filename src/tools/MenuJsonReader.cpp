#include "tools/MenuJsonReader.h"

#include <cstring>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The library's parser reads the text through this iterator, which leaves behind how far it got:
// the place of an event the parser itself does not report.
class Cursor {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Cursor() = default;
    Cursor(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    Cursor& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    Cursor operator++(int) {
        Cursor before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Cursor& other) const { return at_ == other.at_; }

private:
    const char* at_ = nullptr;
    const char** reached_ = nullptr;
};

// Line and column of the byte `offset` bytes into `text`, both from 1, as the library counts them.
std::string lineAndColumn(std::span<const std::uint8_t> text, std::size_t offset) {
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart);
}

// A token as a message shows it: a 100,000-digit number is named by its start and its length.
std::string shown(const std::string& token) {
    constexpr std::size_t kShown = 24;
    if (token.size() <= kShown) return token;
    return token.substr(0, kShown) + "... (" + std::to_string(token.size()) + " characters)";
}

// Builds the value as the library's own DOM parser does, but appends each key of an object
// without the ordered object's look-up (which made reading quadratic in the keys), after its own
// check against the keys seen in that object so far.
class Builder final : public nlohmann::json_sax<Json> {
public:
    Builder(std::span<const std::uint8_t> text, const MenuJsonLimits& limits, const char** reached)
        : text_(text), limits_(limits), reached_(reached) {}

    bool null() override { return add(Json()); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    bool binary(binary_t&) override { return refuse("binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Open& object = open_.back();
        if (!object.keys.insert(key).second)
            return refuse("the key \"" + key + "\" is given twice", pathTo(open_.size(), false));
        object.key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) override {
        if (error.id == 406) {
            // A number beyond a double, which the library's own DOM parser throws as out_of_range.
            error_ = at(pathTo(open_.size(), true), "the number " + shown(token) + " is too large", position);
            return false;
        }
        // The library's text after its "[json.exception.parse_error.101] " tag.
        const std::string what = error.what();
        const std::size_t tag = what.find("] ");
        error_ = tag == std::string::npos ? what : what.substr(tag + 2);
        notJson_ = true;
        return false;
    }

    Json& result() { return root_; }
    const std::string& error() const { return error_; }
    bool notJson() const { return notJson_; }

private:
    struct Open {
        Json* value;
        std::unordered_set<std::string> keys;  // of an object, those seen so far
        std::string key;                       // of an object, the key of the value being read
    };

    std::string at(const std::string& path, const std::string& what, std::size_t offset) const {
        return (path.empty() ? std::string("JSON") : path) + ": " + what + " (" + lineAndColumn(text_, offset) + ")";
    }
    bool refuse(const std::string& what, const std::string& path = {}) {
        error_ = at(path, what, static_cast<std::size_t>(*reached_ - reinterpret_cast<const char*>(text_.data())));
        return false;
    }

    // The path of the value being read in the first `levels` open values, in the names of dump
    // ("products[3].names"); `withLast`: with the key or index it takes in the innermost of them.
    std::string pathTo(std::size_t levels, bool withLast) const {
        std::string path;
        for (std::size_t i = 0; i < levels; ++i) {
            const bool innermost = i + 1 == levels;
            if (innermost && !withLast) break;
            const Open& o = open_[i];
            if (o.value->is_object()) {
                path += (path.empty() ? "" : ".") + o.key;
            } else {
                // The value being read is the last one of each array but the innermost, where
                // it comes next.
                const std::size_t size = o.value->size();
                path += "[" + std::to_string(innermost ? size : size - 1) + "]";
            }
        }
        return path;
    }

    Json* place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Open& into = open_.back();
        if (into.value->is_array()) {
            auto& array = into.value->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        // Appended as it is: the key is known to be new to this object.
        auto& object = into.value->get_ref<Json::object_t&>();
        object.emplace_back(into.key, std::move(value));
        return &object.back().second;
    }

    bool counted() {
        if (++values_ <= limits_.values) return true;
        return refuse("more values than a menu's JSON holds (" + std::to_string(limits_.values) + " at most)",
                      pathTo(open_.size(), true));
    }
    bool add(Json&& value) {
        if (!counted()) return false;
        place(std::move(value));
        return true;
    }
    bool open(Json&& container) {
        if (!counted()) return false;
        if (open_.size() + 1 > limits_.depth)
            return refuse("nested deeper than a menu's JSON (" + std::to_string(limits_.depth) + " levels)",
                          pathTo(open_.size(), true));
        Json* value = place(std::move(container));
        open_.push_back(Open{value, {}, {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::span<const std::uint8_t> text_;
    const MenuJsonLimits& limits_;
    const char** reached_;
    Json root_;
    std::vector<Open> open_;
    std::size_t values_ = 0;
    std::string error_;
    bool notJson_ = false;
};

}  // namespace

std::string menuJsonTooLarge(std::uint64_t bytes, bool atLeast, const MenuJsonLimits& limits) {
    return std::string("too large to be a menu's JSON (") + (atLeast ? "more than " : "") + std::to_string(bytes) +
           " bytes; it takes at most " + std::to_string(limits.bytes) + ")";
}

MenuJsonRead readMenuJson(std::span<const std::uint8_t> text, const MenuJsonLimits& limits) {
    MenuJsonRead read;
    if (text.size() > limits.bytes) {
        read.error = "JSON: " + menuJsonTooLarge(text.size(), false, limits);
        return read;
    }
    const char* begin = reinterpret_cast<const char*>(text.data());
    const char* reached = begin;
    Builder builder(text, limits, &reached);
    read.ok = Json::sax_parse(Cursor(begin, &reached), Cursor(begin + text.size(), &reached), &builder);
    // The library takes a NUL byte for the end of the text, and what follows it is never looked at:
    // after a whole value the text may go on with white space alone, whatever the bytes are.
    if (read.ok) {
        if (const auto* nul = std::memchr(begin, 0, text.size()); nul != nullptr) {
            const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - begin);
            read.ok = false;
            read.error = "JSON: more than white space after the JSON text, from a NUL byte on (" +
                         lineAndColumn(text, at + 1) + ")";
            return read;
        }
        read.json = std::move(builder.result());
    } else {
        read.error = builder.error();
        read.notJson = builder.notJson();
    }
    return read;
}
