/*
 * Keeps rasterised SVGs as files, so that pixels made once can be read back instead of drawn
 * again. A file is named after the hash of the SVG's bytes and the requested size. Load and Store
 * both begin with FileFor, which builds that name and leaves the hash in hashes_ for them to put
 * in the header or compare with it. Store writes a temporary file, renames it into place and
 * starts a trim when the folder is uncounted or over budget. The trim goes by modification time,
 * which Load renews on a hit.
 */
#include "engine/render/RasterDiskCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace vs {

namespace {

// Load compares all eight bytes, so changing them turns every raster stored before into a miss.
constexpr char kMagic[8] = {'V', 'S', 'R', 'A', 'S', 'T', '2', '\n'};
// Bounds what a header can make Load allocate: 8192 x 8192 x 4 bytes is 256 MiB.
constexpr uint32_t kMaxSide = 8192;

// What a raster was made from and for, checked against the request before a pixel is read: a file of the
// right size under the right name can still be another raster, or no raster at all.
struct Header {
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint32_t format;
    int32_t requestWidth;
    int32_t requestHeight;
    // Fills bytes 28 to 31, so contentHash sits at offset 32 without hidden padding; the struct
    // goes to disk as it lies in memory.
    uint32_t reserved;
    uint64_t contentHash;
};
static_assert(sizeof(Header) == 40);

// A read may deliver fewer bytes than asked or be interrupted by a signal, so it loops until
// `size` is reached. End of file before that counts as failure.
bool ReadAll(int fd, char* out, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

uint64_t Fnv1a(const std::vector<char>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (char c : bytes) {
        // Without the cast a signed char such as 0xFF would be sign-extended and flip the upper
        // bits too, giving other hashes where char is unsigned.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The rasteriser's formats: four 8-bit channels in one 32-bit word.
bool Is32Bit(uint32_t format) {
    // Load and Store both count 4 bytes per pixel, so their row and file sizes depend on this
    // test.
    return SDL_PIXELTYPE(format) == SDL_PIXELTYPE_PACKED32 && SDL_PIXELLAYOUT(format) == SDL_PACKEDLAYOUT_8888 &&
           SDL_BYTESPERPIXEL(format) == 4;
}

// Ours: stored rasters and the temporary files of writes a crash cut short.
bool IsCacheFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    auto endsWith = [&](const char* suffix) {
        const size_t n = std::strlen(suffix);
        return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
    };
    return endsWith(".raster") || endsWith(".raster.part");
}

}  // namespace

std::filesystem::path RasterDiskCache::DefaultFolder() {
    char* pref = SDL_GetPrefPath("VeggieSling", "VeggieSling");
    // An empty folder switches the cache off: FileFor then returns false, Load misses and Store
    // does nothing.
    if (!pref) return {};
    std::filesystem::path folder = std::filesystem::path(pref) / "rasters";
    SDL_free(pref);
    return folder;
}

bool RasterDiskCache::FileFor(const std::string& svgPath, int width, int height, std::filesystem::path& out) {
    if (folder_.empty()) return false;
    // The SVG is read and hashed at the first request for its path; later requests take the hash
    // from the map.
    auto it = hashes_.find(svgPath);
    if (it == hashes_.end()) {
        std::ifstream in(svgPath, std::ios::binary);
        if (!in) return false;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        it = hashes_.emplace(svgPath, Fnv1a(bytes)).first;
    }
    // The longest name is 16 + 1 + 11 + 1 + 11 + 7 = 47 characters, so it fits with its
    // terminator.
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(it->second), width,
                  height);
    out = folder_ / name;
    return true;
}

// Returns a new surface that the caller must free, or null for any kind of miss.
SDL_Surface* RasterDiskCache::Load(const std::string& svgPath, int width, int height) {
    std::filesystem::path file;
    if (!FileFor(svgPath, width, height, file)) return nullptr;
    // Non-blocking, and only a regular file: a FIFO or a device in the cache folder is a miss, not a hang.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    Header h{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) < sizeof h || !ReadAll(fd, reinterpret_cast<char*>(&h), sizeof h))
        return nullptr;
    // A requested side of 0 or less leaves that side open: 128 x 0 accepts any height, but the
    // width must be 128. The file size must match exactly, so a 100 x 50 raster has 40 + 20000
    // bytes; the 64-bit cast keeps the product from overflowing.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 || h.width > kMaxSide ||
        h.height > kMaxSide || !Is32Bit(h.format) || h.requestWidth != width || h.requestHeight != height ||
        (width > 0 && h.width != static_cast<uint32_t>(width)) ||
        (height > 0 && h.height != static_cast<uint32_t>(height)) || h.contentHash != hashes_[svgPath] ||
        static_cast<uint64_t>(info.st_size) != sizeof h + static_cast<uint64_t>(h.width) * h.height * 4)
        return nullptr;
    std::error_code ec;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);  // used now
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height),
                                                          32, h.format);
    if (!surface) return nullptr;
    const size_t rowBytes = static_cast<size_t>(h.width) * 4;
    // Rows are packed in the file, but the surface's pitch may be wider than rowBytes, so each row
    // is read to its own start.
    for (int y = 0; y < surface->h; ++y) {
        if (!ReadAll(fd, static_cast<char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch, rowBytes)) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
    }
    return surface;
}

void RasterDiskCache::Store(const std::string& svgPath, int width, int height, SDL_Surface* surface) {
    std::filesystem::path file;
    if (writeFailed_ || !surface || !Is32Bit(surface->format->format) || !FileFor(svgPath, width, height, file))
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path temp = file;
    temp += ".part";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.width = static_cast<uint32_t>(surface->w);
        h.height = static_cast<uint32_t>(surface->h);
        h.format = surface->format->format;
        h.requestWidth = width;
        h.requestHeight = height;
        h.contentHash = hashes_[svgPath];
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int y = 0; y < surface->h; ++y) {
            out.write(static_cast<const char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                      static_cast<std::streamsize>(surface->w) * 4);
        }
        out.flush();
        // One check covers the open, every write and the flush, since a stream stays failed after
        // its first error.
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            writeFailed_ = true;  // a full or read-only disk: stop trying for this run
            Log::Info("Sprite rasters are not cached on disk: cannot write " + temp.string());
            return;
        }
    }
    // The temporary file lies in the same folder, so the rename replaces the target in one step
    // and a reader finds either the old raster or the complete new one.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return;
    }
    folderBytes_ += sizeof(Header) + static_cast<std::uintmax_t>(surface->w) * surface->h * 4;
    // The first store always counts, because folderBytes_ does not yet include files from earlier
    // runs.
    if (!counted_ || folderBytes_ > budget_) KeepWithinBudget(file);
}

// Counts the folder and, when it is over the budget, removes the least recently used files (never `keep`)
// until it is a quarter below, so that the next trims are rare.
void RasterDiskCache::KeepWithinBudget(const std::filesystem::path& keep) {
    struct Entry {
        std::filesystem::file_time_type used;
        std::uintmax_t bytes;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code timeError, sizeError;
        if (!IsCacheFile(it->path()) || !it->is_regular_file(timeError)) continue;
        Entry e{it->last_write_time(timeError), it->file_size(sizeError), it->path()};
        if (timeError || sizeError) continue;
        total += e.bytes;
        // `keep` counts towards the total but is no candidate. Both paths are folder_ plus a file
        // name, so comparing them directly works.
        if (e.path != keep) entries.push_back(std::move(e));
    }
    counted_ = true;
    folderBytes_ = total;
    if (total <= budget_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // With a budget of 400 bytes, a folder of 420 is trimmed until it holds 300 or less.
    const std::uintmax_t target = budget_ - budget_ / 4;
    for (const Entry& e : entries) {
        if (folderBytes_ <= target) break;
        // A file that could not be removed still counts, and the loop goes on to the next oldest.
        if (std::filesystem::remove(e.path, ec)) folderBytes_ -= e.bytes;
    }
}

}  // namespace vs
