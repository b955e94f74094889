# Sources every renderer backend shares, added to the engine library: none of them draws.
target_sources(engine PRIVATE
    backends/GeneratedPictures.cpp
    backends/LabelComposer.cpp
    backends/PictureDecoding.cpp
    backends/ProgressShape.cpp
    backends/CommandGeometry.cpp
    backends/FreedMemory.cpp
)
