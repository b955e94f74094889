# Sources of this service group, added to the engine library.
target_sources(engine PRIVATE
    services/FontLibrary.cpp
    services/Label.cpp
    services/ProgressTimer.cpp
    services/RenderTexture.cpp
)
