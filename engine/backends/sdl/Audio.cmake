# The SDL_mixer audio backend's sources. Debian's SDL2_mixer CMake package is broken; its
# pkg-config file is not. Private: its flags carry the mixer's own dependencies' include paths and
# feature macros, and its header is found beside SDL's.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_sources(engine_sdl PRIVATE
    QuietStandardError.cpp
    SdlMixerAudioBackend.cpp
)
target_link_libraries(engine_sdl PRIVATE PkgConfig::SDL2_MIXER)
