# Sources every renderer backend shares, added to the engine library: none of them draws.
target_sources(engine PRIVATE
    backends/GeneratedPictures.cpp
    backends/LabelComposer.cpp
    backends/PictureDecoding.cpp
    backends/PictureLoader.cpp
    backends/ProgressShape.cpp
    backends/CommandGeometry.cpp
    backends/FreedMemory.cpp
)
# The picture loader reads files on a thread of its own.
find_package(Threads REQUIRED)
target_link_libraries(engine PUBLIC Threads::Threads)
