# Sources of this service group, added to the engine library.
target_sources(engine PRIVATE
    services/SkeletonAnimation.cpp
    services/SkeletonAtlas.cpp
    services/SkeletonData.cpp
)
