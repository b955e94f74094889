#pragma once

// The custom events the overlay raises, with itself as their source, for whoever listens outside
// the scene graph (the runner takes its pictures on them, the autoplayer reads the result).

// A result popup is up and its panel has stopped growing (or was frozen by a key).
inline constexpr const char* kResultPopupStands = "result popup stands";
// The story popup is dismissed and play starts.
inline constexpr const char* kStoryPopupClosed = "story popup closed";
