# The renderer: draw lists on an SDL renderer (a window's or an offscreen canvas), pictures
# decoded by the engine (libpng), labels through SDL_ttf.
find_package(SDL2_ttf REQUIRED)
target_sources(engine_sdl PRIVATE
    Clipping.cpp
    LabelRasterizer.cpp
    OffscreenCanvas.cpp
    RgbaTexture.cpp
    SdlLabelCache.cpp
    SdlPictureCache.cpp
    SdlRenderTexturePainter.cpp
    SdlRenderer.cpp
)
# SDL_ttf's header is included by LabelRasterizer.h, which other SDL code may see.
target_link_libraries(engine_sdl PUBLIC SDL2_ttf::SDL2_ttf)
