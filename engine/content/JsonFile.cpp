/*
 * Loads JSON in two steps: ReadFileCapped brings a regular file into memory under a size limit,
 * then ParseJsonStrict drives the parser with a StrictSax handler that builds the document and
 * stops at the first thing it refuses. LoadJsonFile joins the two. Results are handed over only on
 * success, with one line of error text otherwise. The number helpers check a value's range before
 * it is narrowed, and ClipForMessage bounds text taken from the input.
 */
#include "engine/content/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace vs {

namespace {

using Json = nlohmann::json;

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

// Line and column (both from 1) of a byte offset, for messages.
std::string LineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    // Columns count bytes, not characters, so text after a non-ASCII character on the same line
    // shows a higher column than an editor may.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document like nlohmann's own DOM parser, but refuses what that one lets through silently.
class StrictSax {
public:
    explicit StrictSax(Json& root) : root_(root) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool v) { return Value(v); }
    bool number_integer(Json::number_integer_t v) { return Value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Value(v); }
    bool string(Json::string_t& v) { return Value(std::move(v)); }
    bool binary(Json::binary_t&) { return Refuse("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& k) {
        Frame& frame = stack_.back();
        auto& object = frame.value->get_ref<Json::object_t&>();
        // Must be tested before the insertion below: operator[] would return the existing member
        // and the second value would silently replace the first.
        if (object.count(k)) return Refuse("duplicate key \"" + ClipForMessage(k) + "\"", k);
        frame.key = k;
        // The pointer stays good until the value arrives, since nlohmann's default object is a
        // std::map, whose nodes do not move.
        slot_ = &object[k];
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
        std::string what = e.what();
        // nlohmann's messages start with "[json.exception.parse_error.101] "; the id helps nobody.
        if (std::size_t close = what.find("] "); what.rfind("[json.exception.", 0) == 0 && close != what.npos) {
            what = what.substr(close + 2);
        }
        // Syntax errors already carry their place. Others do not, such as the overflow for 1e999,
        // so the line and column are worked out from the byte offset.
        error = what.find(" at line ") == std::string::npos && what.rfind("parse error", 0) != 0
                    ? what + " at " + LineColumn(text, position)
                    : what;
        error = ClipForMessage(error, 300);
        return false;
    }

    std::string_view text;
    std::string error;

private:
    // One open container. `value` points into the document being built; it stays valid because a
    // parent array does not grow until the child inside it has closed.
    struct Frame {
        Json* value;
        std::string key;      // objects: the key of the member being read
        std::size_t index = 0;  // arrays: the index of the next element
    };

    // Where the parser stands, as a JSON pointer ("/objects/3/name"), for errors that have no offset.
    std::string Path(const std::string& pendingKey = {}) const {
        std::string path;
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            const Frame& f = stack_[i];
            if (f.value->is_object()) {
                // With a root object at "objects", its array at index 4 and an inner object at
                // "name", this gives /objects/3/name: the index has already moved past the open
                // element. A refused duplicate is passed as pendingKey because the frame still
                // holds the previous key.
                const std::string& k = i + 1 == stack_.size() && !pendingKey.empty() ? pendingKey : f.key;
                if (!k.empty() || i + 1 < stack_.size()) path += "/" + ClipForMessage(k);
            } else if (i + 1 < stack_.size()) {
                path += "/" + std::to_string(f.index - 1);
            }
        }
        return path.empty() ? "/" : path;
    }

    // Keeps the first reason only. Returning false makes the parser stop.
    bool Refuse(const std::string& why, const std::string& pendingKey = {}) {
        // A path through 128 levels of long keys would be kilobytes: the start says where well enough.
        if (error.empty()) error = ClipForMessage(why + " at " + Path(pendingKey), 300);
        return false;
    }

    Json* Place(Json&& v) {
        // With no container open, the value is the whole document.
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& frame = stack_.back();
        if (frame.value->is_array()) {
            // Pushes into the underlying array directly, so the address of the stored element can
            // be returned for Open to use as its frame.
            auto& array = frame.value->get_ref<Json::array_t&>();
            array.push_back(std::move(v));
            ++frame.index;
            return &array.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }

    bool Value(Json&& v) {
        Place(std::move(v));
        return true;
    }

    bool Open(Json&& container) {
        // Checked before anything is placed: 128 containers may be open at once and the 129th is
        // refused. Scalars add no level.
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
            return Refuse("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        Json* placed = Place(std::move(container));
        stack_.push_back({placed, {}, 0});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Frame> stack_;
    // Where the next member's value goes. key() sets it just before each value, so it is read only
    // inside an object.
    Json* slot_ = nullptr;
};

}  // namespace

FileReadStatus ReadFileCapped(const std::filesystem::path& path, std::string& out, std::string& error,
                              std::size_t maxBytes) {
    out.clear();
    const std::string name = path.string();
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Saved at once, because building the message allocates and may change errno.
        const int code = errno;
        error = name + ": cannot open the file: " + ErrnoText(code);
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        return code == ENOENT || code == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the checks and the reads concern the same
    // file even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = name + ": not a regular file";
        return FileReadStatus::Unreadable;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        error = name + ": larger than " + std::to_string(maxBytes >> 20) + " MB";
        return FileReadStatus::TooLarge;
    }
    // The size may change under us: read no more than the cap plus one byte to tell.
    std::string data;
    // The spare byte lets an unchanged file finish without growing the buffer: for 10 bytes the
    // buffer is 11, the first read can fill 10, and the next returns 0 for the end.
    data.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    while (true) {
        if (done == data.size()) {
            // The buffer never exceeds maxBytes + 1. Once that many bytes are filled the file is
            // known to be over the cap, and the test after the loop reports it.
            if (data.size() > maxBytes) break;
            data.resize(std::min(maxBytes + 1, data.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal interrupted the read before any data came; nothing is lost by trying again.
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            error = name + ": cannot read the file: " + ErrnoText(code);
            return FileReadStatus::Unreadable;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        error = name + ": larger than " + std::to_string(maxBytes >> 20) + " MB";
        return FileReadStatus::TooLarge;
    }
    data.resize(done);
    out = std::move(data);
    return FileReadStatus::Ok;
}

bool ParseJsonStrict(std::string_view text, const std::string& label, nlohmann::json& out, std::string& error) {
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = label + ": malformed JSON: a NUL byte at " + LineColumn(text, nul);
        return false;
    }
    // Parsed into a local document, so `out` keeps its old content when the text is refused
    // halfway.
    Json doc;
    StrictSax sax(doc);
    sax.text = text;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax, Json::input_format_t::json, /*strict=*/true);
    } catch (const std::exception& e) {
        // Only allocation can throw here; report it like any other failure instead of ending the game.
        sax.error = e.what();
    }
    if (!ok) {
        error = label + ": malformed JSON: " + (sax.error.empty() ? "not JSON" : sax.error);
        return false;
    }
    out = std::move(doc);
    return true;
}

bool LoadJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::string text;
    if (ReadFileCapped(path, text, error) != FileReadStatus::Ok) return false;
    return ParseJsonStrict(text, path.string(), out, error);
}

std::optional<long long> IntegerIn(const nlohmann::json& j, long long min, long long max) {
    long long value = 0;
    // Unsigned is tested first because is_number_integer is true for unsigned values too.
    // 9223372036854775808, one past the long long maximum, must be refused here, before the cast
    // could turn it negative.
    if (j.is_number_unsigned()) {
        const auto u = j.get<Json::number_unsigned_t>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
        value = static_cast<long long>(u);
    } else if (j.is_number_integer()) {
        value = j.get<Json::number_integer_t>();
    } else {
        return std::nullopt;
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

bool FitsFloat(const nlohmann::json& j) {
    // Compared as a double, before narrowing: 1e39 is a finite double but above the float maximum
    // of about 3.4e38. A NaN fails the comparison and is refused as well.
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

std::optional<float> FloatWithin(const nlohmann::json& j, float limit) {
    // Both ends of the range are allowed. `limit` is expected to be non-negative; a negative one
    // admits nothing.
    if (!FitsFloat(j) || std::fabs(j.get<double>()) > static_cast<double>(limit)) return std::nullopt;
    return j.get<float>();
}

std::string ClipForMessage(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    // Leaves room for the dots: with max 40 the cut is at 37. If byte 37 is the second half of a
    // two-byte character, the loop below steps back to 36 and drops it whole, giving 39 bytes. A
    // max of 3 or less gives only the dots.
    std::size_t cut = max > 3 ? max - 3 : 0;
    // Never split a UTF-8 sequence: the message may be shown or written as JSON.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace vs
