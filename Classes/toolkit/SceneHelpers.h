#pragma once

#include "engine/core/Geometry.h"

#include <string>

namespace engine {
class AudioEngine;
class Node;
class Scene;
class Sprite;
class SkeletonAnimation;
}  // namespace engine

// The small helpers every screen uses. They keep no state and run on the game thread.

// A plain scene holding the layer: what every screen's createScene returns.
engine::Scene* sceneHolding(engine::Node* layer);

// A sprite of the picture at the position, added to the parent (at the z-order when given). On a
// layer it is stretched by the design-scale factors (POSX, POSY); on any other parent it keeps
// scale 1.
engine::Sprite* createSprite(engine::Node* parent, const std::string& picture, float x, float y);
engine::Sprite* createSprite(engine::Node* parent, const std::string& picture, const engine::Vec2& position);
engine::Sprite* createSprite(engine::Node* parent, const std::string& picture, const engine::Vec2& position, int z);

// The hidden probe of a tool's reach: "UI_Close.png" at scale 0.1, parked, drawn at `z` (behind
// the background, so that only its box counts).
engine::Sprite* createProbe(engine::Node* parent, int z);

// Sets the node's latch (opacity 254) and frees it `seconds` later; false, and nothing changes,
// while it is set. A sound that may start only once in so long is played when this is true.
bool takeLatch(engine::Node* node, float seconds);

// The tap pulse: up to 1.1 of the uniform design scale and back, eased to overshoot at the end.
void TapEffect(engine::Node* node);
// "Tapbutton.mp3".
void TapSound();
// "Otherbutton.mp3": every button and every tool picked from a side panel.
void TapButtonSound();

// The running game's audio engine.
engine::AudioEngine& audio();
// A one-shot effect: no loop, pitch 1, pan 0, gain 1.
unsigned playEffect(const std::string& file);
// Switches all touch and key input of the engine on or off.
void setInput(bool on);

// The slot's colour alpha; an unknown slot is logged by the skeleton and changes nothing.
void setSlotAlpha(engine::SkeletonAnimation* skeleton, const std::string& slot, float alpha);
// The slot's colour alpha to 0 (HideSlot) or 1 (ShowSlot); its attachment stays as it is.
void HideSlot(engine::SkeletonAnimation* skeleton, const std::string& slot);
void ShowSlot(engine::SkeletonAnimation* skeleton, const std::string& slot);
// Debug listings of the skeleton's data, a log line per animation ("%s,%f") or slot ("%s").
void PrintAllAnimation(engine::SkeletonAnimation* skeleton);
void PrintAllSlots(engine::SkeletonAnimation* skeleton);

// The text a printf format with one integer gives ("Level_%d.png", 3 -> "Level_3.png"). The text
// is the caller's own, so it may be kept past the frame.
std::string getFormatedString(const char* format, int value);
