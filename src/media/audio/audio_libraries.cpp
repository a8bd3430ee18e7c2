/*
 * Loads SDL2, mpg123 and libsndfile at run time and fills a table of function pointers for each.
 * Each accessor loads its library on first call, through a static local that C++ initialises once.
 * It returns null when the library or any one of its functions is missing, so callers test the
 * result before use. Each failure is logged, naming the library or function.
 */
#include "media/audio/audio_libraries.h"

#include "common/logging.h"

#include <dlfcn.h>

// The names as the headers spell them after their own macros (mpg123 renames some
// functions for large-file builds).
#define LV_SYMBOL_NAME(symbol) LV_SYMBOL_TEXT(symbol)
// Two steps, so that a symbol which the headers define as a macro is expanded before it is turned
// into text, and the renamed function is the one looked up.
#define LV_SYMBOL_TEXT(symbol) #symbol
// `resolve` is called before `&& ok` is tested, so every missing function is looked up and logged,
// not just the first.
#define LV_RESOLVE(library, api, member, symbol)                                                   \
    ok = resolve(library, LV_SYMBOL_NAME(symbol), (api).member) && ok

namespace linvora::audio {

namespace {

// Casts the `dlsym` result to the member's pointer type; a missing symbol leaves the member null.
template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        qCWarning(lcLinvora) << "Missing function" << name;
    return function != nullptr;
}

void* open(const char* soname) {
    // `RTLD_NOW` binds every symbol at load, and `RTLD_LOCAL` keeps the library's symbols out of
    // the global namespace.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        qCWarning(lcLinvora) << "Cannot load" << soname << dlerror();
    return library;
}

} // namespace

const SdlApi* sdl() {
    static const SdlApi* const api = []() -> const SdlApi* {
        void* library = open("libSDL2-2.0.so.0");
        if (!library)
            return nullptr;
        // Static, so the returned pointer stays valid after the lambda returns.
        static SdlApi functions{};
        bool ok = true;
        LV_RESOLVE(library, functions, SetHint, SDL_SetHint);
        LV_RESOLVE(library, functions, InitSubSystem, SDL_InitSubSystem);
        LV_RESOLVE(library, functions, QuitSubSystem, SDL_QuitSubSystem);
        LV_RESOLVE(library, functions, OpenAudioDevice, SDL_OpenAudioDevice);
        LV_RESOLVE(library, functions, CloseAudioDevice, SDL_CloseAudioDevice);
        LV_RESOLVE(library, functions, PauseAudioDevice, SDL_PauseAudioDevice);
        LV_RESOLVE(library, functions, GetNumAudioDevices, SDL_GetNumAudioDevices);
        LV_RESOLVE(library, functions, GetAudioDeviceName, SDL_GetAudioDeviceName);
        LV_RESOLVE(library, functions, GetDefaultAudioInfo, SDL_GetDefaultAudioInfo);
        LV_RESOLVE(library, functions, free, SDL_free);
        // Kept loaded for the life of the process: audio threads may still run at exit.
        return ok ? &functions : nullptr;
    }();
    return api;
}

const Mpg123Api* mpg123() {
    static const Mpg123Api* const api = []() -> const Mpg123Api* {
        void* library = open("libmpg123.so.0");
        if (!library)
            return nullptr;
        static Mpg123Api functions{};
        bool ok = true;
        LV_RESOLVE(library, functions, init, mpg123_init);
        LV_RESOLVE(library, functions, create, mpg123_new);
        LV_RESOLVE(library, functions, destroy, mpg123_delete);
        LV_RESOLVE(library, functions, param2, mpg123_param2);
        LV_RESOLVE(library, functions, format_none, mpg123_format_none);
        LV_RESOLVE(library, functions, rates, mpg123_rates);
        LV_RESOLVE(library, functions, format, mpg123_format);
        LV_RESOLVE(library, functions, open_feed, mpg123_open_feed);
        LV_RESOLVE(library, functions, set_filesize, mpg123_set_filesize);
        LV_RESOLVE(library, functions, getformat, mpg123_getformat);
        LV_RESOLVE(library, functions, length, mpg123_length);
        LV_RESOLVE(library, functions, read, mpg123_read);
        LV_RESOLVE(library, functions, feed, mpg123_feed);
        // `init()` is called only once every function is found, so a partly loaded library is
        // never used.
        if (!ok)
            return nullptr;
        // Once per process, before any handle; later versions need nothing here.
        functions.init();
        return &functions;
    }();
    return api;
}

const SndfileApi* sndfile() {
    static const SndfileApi* const api = []() -> const SndfileApi* {
        void* library = open("libsndfile.so.1");
        if (!library)
            return nullptr;
        static SndfileApi functions{};
        bool ok = true;
        LV_RESOLVE(library, functions, open_virtual, sf_open_virtual);
        LV_RESOLVE(library, functions, readf_short, sf_readf_short);
        LV_RESOLVE(library, functions, close, sf_close);
        return ok ? &functions : nullptr;
    }();
    return api;
}

} // namespace linvora::audio
