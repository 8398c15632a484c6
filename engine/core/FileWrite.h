#pragma once

#include <string>

namespace vs {

// Writes `data` as the whole content of `path` (created or emptied) and checks every step, the final flush
// and close included: a full disk or a folder given as the path is a failure, never a silent success.
// Returns "" on success, else the reason.
std::string WriteWholeFile(const std::string& path, const std::string& data);

}  // namespace vs
