/*
 * Sets the environment, asks both the engine's SystemLocales() and SDL for the preferred
 * languages, and expects equal lists. Each case puts its variables in place through guards that
 * restore the old values at the end of the loop body, so cases can't leak into each other. The
 * body is compiled for desktop Linux; on other platforms no test is left.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/SystemLocales.h"

namespace vs {
namespace {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)

// SDL ends the array with an entry whose language is null, and hands it over as one block to be
// released with SDL_free. A null array, SDL's answer when it has none, becomes an empty list.
std::vector<std::string> FromSdl() {
    std::vector<std::string> result;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return result;
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        // The country may be null: "de" stays "de", while "de" with "DE" becomes "de_DE".
        result.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
    }
    SDL_free(locales);
    return result;
}

// nullopt means the variable is absent, which differs from being set to "". The name pointer is
// kept, not copied, so it must outlive the guard; the callers pass literals.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied before the change, as setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The game reads the environment itself so that a headless run never opens libSDL2; whatever the
// environment holds, it must find the list SDL finds.
TEST(SystemLocalesTest, MatchesSdlForEveryEnvironment) {
    using Opt = std::optional<std::string>;
    struct Case {
        Opt lang, language, hint;
    };
    const std::string longList = [] {
        std::string s;
        for (int i = 0; i < 30; ++i) s += (i ? ":" : "") + std::string("pt_BR.UTF-8");
        return s;
    }();
    const Case cases[] = {
        {"de_DE.UTF-8", std::nullopt, std::nullopt},
        {"fr_FR.UTF-8@euro", "fr:en_GB:C", std::nullopt},
        {std::nullopt, "zh_CN:en", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {"", "", std::nullopt},
        {"C", std::nullopt, std::nullopt},
        {"C.UTF-8", "::ru", std::nullopt},
        {"tr_TR", "a_b_c: x y_z :_q", std::nullopt},
        {"en, de", ",,", std::nullopt},
        {longList, "ja", std::nullopt},
        {"de_DE", std::nullopt, "es_ES,it"},
        {"de_DE", std::nullopt, ""},
        {"de_DE", std::nullopt, " en_GB , fr,"},
    };
    for (const Case& c : cases) {
        ScopedEnv lang("LANG", c.lang), language("LANGUAGE", c.language), hint("SDL_PREFERRED_LOCALES", c.hint);
        EXPECT_EQ(SystemLocales(), FromSdl())
            << "LANG=" << c.lang.value_or("(unset)") << " LANGUAGE=" << c.language.value_or("(unset)")
            << " SDL_PREFERRED_LOCALES=" << c.hint.value_or("(unset)");
    }
    // A fixed answer as well, since two equal lists could both be empty: LANG comes first without
    // its ".UTF-8", then LANGUAGE in order.
    ScopedEnv lang("LANG", "pt_BR.UTF-8"), language("LANGUAGE", "de:en_US"), hint("SDL_PREFERRED_LOCALES", {});
    EXPECT_EQ(SystemLocales(), (std::vector<std::string>{"pt_BR", "de", "en_US"}));
}

#endif

}  // namespace
}  // namespace vs
