/*
 * Converts between LanguageType values, their English names and their two-letter codes. The two
 * switches hold the texts, and both reverse lookups search kAllLanguages through them, so a new
 * language needs a case in each switch and an entry in that array.
 */
#include "engine/localization/LanguageType.h"

#include <cctype>
#include <string>

namespace vs {

std::string_view LanguageName(LanguageType language) {
    switch (language) {
        case LanguageType::Turkish:
            return "Turkish";
        case LanguageType::English:
            return "English";
        case LanguageType::Chinese:
            return "Chinese";
        case LanguageType::Spanish:
            return "Spanish";
        case LanguageType::French:
            return "French";
        case LanguageType::German:
            return "German";
        case LanguageType::Portuguese:
            return "Portuguese";
        case LanguageType::Russian:
            return "Russian";
    }
    // Reached only by a value outside the enumerators, such as a bad cast. With no default case
    // above, compiler switch warnings can point out a forgotten language.
    return "English";
}

std::optional<LanguageType> LanguageFromName(std::string_view name) {
    for (LanguageType language : kAllLanguages) {
        if (LanguageName(language) == name) return language;
    }
    return std::nullopt;
}

std::string_view LanguageCode(LanguageType language) {
    switch (language) {
        case LanguageType::Turkish:
            return "tr";
        case LanguageType::English:
            return "en";
        case LanguageType::Chinese:
            return "zh";
        case LanguageType::Spanish:
            return "es";
        case LanguageType::French:
            return "fr";
        case LanguageType::German:
            return "de";
        case LanguageType::Portuguese:
            return "pt";
        case LanguageType::Russian:
            return "ru";
    }
    return "en";
}

std::optional<LanguageType> LanguageFromLocale(std::string_view locale) {
    // "pt_BR" is cut to "pt"; without a separator, end is npos and the whole text is used.
    const std::size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    // The unsigned char cast matters: tolower is undefined for negative char values.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (LanguageType language : kAllLanguages) {
        if (LanguageCode(language) == code) return language;
    }
    return std::nullopt;
}

}  // namespace vs
