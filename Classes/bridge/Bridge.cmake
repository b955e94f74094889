# The host bridge: the game's calls into the host application and the host's callbacks.
target_sources(vantaloo_game PRIVATE
    bridge/BridgeCallbacks.cpp
    bridge/GoogleAnalytics.cpp
    bridge/demoClass.cpp
)
