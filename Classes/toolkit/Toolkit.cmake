# The scene toolkit: helpers and sounds, timeline actions, hint indicators, reward particles.
target_sources(vantaloo_game PRIVATE
    toolkit/CCImageChange.cpp
    toolkit/CCSoundAction.cpp
    toolkit/HeldPictures.cpp
    toolkit/HintAnimation.cpp
    toolkit/ParticleSetup.cpp
    toolkit/SceneHelpers.cpp
    toolkit/Targets.cpp
    toolkit/TransitionRoundFade.cpp
    toolkit/VoiceLock.cpp
)
