// The sound libraries (SDL for the devices, mpg123 and libsndfile for decoding) are
// opened when the engine first needs them rather than when the program starts:
// with the sound servers and codecs they bring along, loading them took a tenth of
// the start-up time, and the engine is started on a worker thread.
#pragma once

#include <SDL.h>
#include <mpg123.h>
#include <sndfile.h>

namespace linvora::audio {

struct SdlApi {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_GetNumAudioDevices) GetNumAudioDevices;
    decltype(&::SDL_GetAudioDeviceName) GetAudioDeviceName;
    decltype(&::SDL_GetDefaultAudioInfo) GetDefaultAudioInfo;
    decltype(&::SDL_free) free;
};

struct Mpg123Api {
    decltype(&::mpg123_init) init;
    decltype(&::mpg123_new) create;
    decltype(&::mpg123_delete) destroy;
    decltype(&::mpg123_param2) param2;
    decltype(&::mpg123_format_none) format_none;
    decltype(&::mpg123_rates) rates;
    decltype(&::mpg123_format) format;
    decltype(&::mpg123_open_feed) open_feed;
    decltype(&::mpg123_set_filesize) set_filesize;
    decltype(&::mpg123_getformat) getformat;
    decltype(&::mpg123_length) length;
    decltype(&::mpg123_read) read;
    decltype(&::mpg123_feed) feed;
};

struct SndfileApi {
    decltype(&::sf_open_virtual) open_virtual;
    decltype(&::sf_readf_short) readf_short;
    decltype(&::sf_close) close;
};

// Each is loaded once, from any thread; nullptr when the library or one of its
// functions is missing, which the engine treats like a machine without sound.
const SdlApi* sdl();
const Mpg123Api* mpg123();
const SndfileApi* sndfile();

} // namespace linvora::audio
