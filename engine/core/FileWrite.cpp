/*
 * Writes a string to a file through C stdio and returns the first failure as its errno text.
 */
#include "engine/core/FileWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vs {

std::string WriteWholeFile(const std::string& path, const std::string& data) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    int code = 0;
    if (std::fwrite(data.data(), 1, data.size(), file) != data.size() || std::fflush(file) != 0) code = errno;
    // The file is closed even after a failed write, whose code was saved because fclose may change
    // errno.
    if (std::fclose(file) != 0 && code == 0) code = errno;
    if (code == 0) return {};
    return std::strerror(code);
}

}  // namespace vs
