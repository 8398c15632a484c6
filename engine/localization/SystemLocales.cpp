#include "engine/localization/SystemLocales.h"

#include <cstdlib>
#include <string_view>

#if !defined(__linux__) || defined(__ANDROID__) || defined(__EMSCRIPTEN__)
#include <SDL.h>
#endif

namespace vs {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

namespace {

// SDL's buffers hold 127 characters; longer lists are cut as SDL cuts them.
constexpr std::size_t kMaxChars = 127;

void Append(std::string& to, std::string_view text) {
    if (to.size() < kMaxChars) to.append(text.substr(0, kMaxChars - to.size()));
}

const char* Env(const char* name) { return std::getenv(name); }

// "de_DE.UTF-8:fr@euro:C" → "de_DE,fr": encodings and modifiers dropped, the "C" locale left out.
std::string CommaList(std::string_view colonList) {
    std::string out;
    for (;;) {
        const std::size_t colon = colonList.find(':');
        std::string_view entry = colonList.substr(0, colon);
        entry = entry.substr(0, entry.find('.'));
        entry = entry.substr(0, entry.find('@'));
        if (!entry.empty() && entry != "C") {
            if (!out.empty()) Append(out, ",");
            Append(out, entry);
        }
        if (colon == std::string_view::npos) return out;
        colonList.remove_prefix(colon + 1);
    }
}

// "en_GB, de" → {"en_GB", "de"}: spaces end a part, and the text after the last '_' of an entry is its
// country.
std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && list[i] == ' ') ++i;
        if (i == list.size()) break;
        std::string_view language, country;
        bool hasCountry = false;
        std::size_t partStart = i;
        bool inPart = true;
        auto endPart = [&](std::size_t end) {
            if (!inPart) return;
            (hasCountry ? country : language) = list.substr(partStart, end - partStart);
            inPart = false;
        };
        // The entry's first character belongs to its language, whatever it is (SDL's parser).
        for (++i; i < list.size() && list[i] != ','; ++i) {
            if (list[i] == '_') {
                endPart(i);
                hasCountry = true;
                partStart = i + 1;
                inPart = true;
            } else if (list[i] == ' ') {
                endPart(i);
            }
        }
        endPart(i);
        if (i < list.size()) ++i;  // the comma
        std::string code(language);
        if (hasCountry) {
            code.push_back('_');
            code.append(country);
        }
        result.push_back(std::move(code));
    }
    return result;
}

}  // namespace

std::vector<std::string> SystemLocales() {
    // SDL's hint, also read from the environment, overrides the system's list.
    if (const char* hint = Env("SDL_PREFERRED_LOCALES")) {
        std::string list;
        Append(list, hint);
        return Split(list);
    }
    std::string colonList;
    if (const char* lang = Env("LANG")) Append(colonList, lang);
    if (const char* fallbacks = Env("LANGUAGE")) {
        if (!colonList.empty()) Append(colonList, ":");
        Append(colonList, fallbacks);
    }
    return Split(CommaList(colonList));
}

#else

std::vector<std::string> SystemLocales() {
    std::vector<std::string> result;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return result;
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string code = l->language;
        if (l->country != nullptr) code += std::string("_") + l->country;
        result.push_back(std::move(code));
    }
    SDL_free(locales);
    return result;
}

#endif

}  // namespace vs
