#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace vs {

// Parsed scene, template and build-list documents, kept per thread while a Scope is open on it, so that
// runs which load the same level over and over (the solver, replays, benchmarks) read and parse each file
// once. Outside a Scope every load reads the file afresh, as a game that may be handed new files must.
// The cache trusts that the files do not change while it is open.
class DocumentCache final {
public:
    // Opens the calling thread's cache for its lifetime; nested scopes share it and the outermost one
    // clears it. Not movable: it belongs to the thread that made it.
    class Scope final {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // The parsed file, shared and never changed again; null with the reason in `error`. A file that is
    // missing or malformed is not kept, so every load reports it.
    static std::shared_ptr<const nlohmann::json> Load(const std::string& path, std::string& error);
    // The kept document, or null when there is none (no Scope, or not loaded yet): lets a caller skip its
    // own checks of the file.
    static std::shared_ptr<const nlohmann::json> Kept(const std::string& path);
    // Whether a Scope is open on this thread.
    static bool open();
};

}  // namespace vs
