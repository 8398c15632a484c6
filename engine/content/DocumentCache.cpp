/*
 * Shares parsed JSON per thread: a counter tracks open scopes, and Load answers from the map
 * first, reading the file on a miss and storing the result only while the counter is above zero.
 */
#include "engine/content/DocumentCache.h"

#include <unordered_map>

#include "engine/content/JsonFile.h"

namespace vs {

namespace {

struct ThreadCache {
    int scopes = 0;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> documents;
};

// Per thread: the solver's worlds each run on a thread of their own and must not share a lock.
ThreadCache& Cache() {
    static thread_local ThreadCache cache;
    return cache;
}

}  // namespace

DocumentCache::Scope::Scope() { ++Cache().scopes; }

DocumentCache::Scope::~Scope() {
    ThreadCache& cache = Cache();
    // Only the outermost scope brings the count to zero. Documents that callers still hold outlive
    // the clear through their shared_ptr.
    if (--cache.scopes == 0) cache.documents.clear();
}

std::shared_ptr<const nlohmann::json> DocumentCache::Kept(const std::string& path) {
    ThreadCache& cache = Cache();
    if (cache.scopes == 0) return nullptr;
    auto it = cache.documents.find(path);
    return it == cache.documents.end() ? nullptr : it->second;
}

bool DocumentCache::open() { return Cache().scopes > 0; }

std::shared_ptr<const nlohmann::json> DocumentCache::Load(const std::string& path, std::string& error) {
    if (auto kept = Kept(path)) return kept;
    ThreadCache& cache = Cache();
    auto doc = std::make_shared<nlohmann::json>();
    if (!LoadJsonFile(path, *doc, error)) return nullptr;
    // The key is the path text as given, so two spellings of one file are parsed and kept
    // separately.
    if (cache.scopes > 0) cache.documents.emplace(path, doc);
    return doc;
}

}  // namespace vs
