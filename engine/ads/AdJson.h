#pragma once

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace vs::adjson {

// Strict readers for the ad settings and script files: each names the place ("file: a.b[2].c") and the
// reason of the first problem in `error` and returns false. No value is copied into a message.

// Reads and parses a file of at most 1 MiB.
bool ParseFile(const std::string& path, nlohmann::json& out, std::string& error);
bool ParseText(const std::string& text, const std::string& name, nlohmann::json& out, std::string& error);
// `j` is an object whose keys are all in `allowed`.
bool Object(const nlohmann::json& j, const std::string& where, std::initializer_list<const char*> allowed,
            std::string& error);
bool String(const nlohmann::json& j, const std::string& where, std::string& out, std::string& error);
bool Bool(const nlohmann::json& j, const std::string& where, bool& out, std::string& error);
// A finite number in [min, max].
bool Number(const nlohmann::json& j, const std::string& where, double min, double max, double& out,
            std::string& error);
bool Float(const nlohmann::json& j, const std::string& where, float min, float max, float& out, std::string& error);
bool Int(const nlohmann::json& j, const std::string& where, int min, int max, int& out, std::string& error);

}  // namespace vs::adjson
