#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vs {

// The interface languages. Names and values are part of the data: string-table files and the language
// buttons are matched by the exact enumerator name.
enum class LanguageType {
    Turkish = 0,
    English = 1,
    Chinese = 2,
    Spanish = 3,
    French = 4,
    German = 5,
    Portuguese = 6,
    Russian = 7
};

inline constexpr std::array<LanguageType, 8> kAllLanguages = {
    LanguageType::Turkish, LanguageType::English, LanguageType::Chinese,    LanguageType::Spanish,
    LanguageType::French,  LanguageType::German,  LanguageType::Portuguese, LanguageType::Russian};

// "Turkish", "English", ...: also the string-table file name without ".json".
std::string_view LanguageName(LanguageType language);

// Exact, case-sensitive match on the enumerator name.
std::optional<LanguageType> LanguageFromName(std::string_view name);

// Two-letter ISO 639-1 code: "tr", "en", "zh", "es", "fr", "de", "pt", "ru".
std::string_view LanguageCode(LanguageType language);

// Maps a system locale such as "pt_BR", "zh-Hans" or "en_US.UTF-8" to one of ours by its language part.
std::optional<LanguageType> LanguageFromLocale(std::string_view locale);

}  // namespace vs
