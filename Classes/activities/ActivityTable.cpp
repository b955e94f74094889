/*
 * Holds one constant row per activity and finds it by number. Callers take either the row's
 * address or a new scene made by the row's factory function, and both ways pass through the same
 * range check. The lookup goes by position and does not compare the number field, so the rows have
 * to stay in number order without gaps. The table lasts as long as the program, so a frame may
 * keep a pointer to its row.
 */
#include "Classes/activities/ActivityTable.h"

#include "Classes/activities/Phase_1.h"
#include "Classes/activities/Phase_10.h"
#include "Classes/activities/Phase_2.h"
#include "Classes/activities/Phase_3.h"
#include "Classes/activities/Phase_4.h"
#include "Classes/activities/Phase_5.h"
#include "Classes/activities/Phase_6.h"
#include "Classes/activities/Phase_7.h"
#include "Classes/activities/Phase_8.h"
#include "Classes/activities/Phase_9.h"

#include <array>

namespace {

// Size of the story sentence in every row but that of activity 2.
constexpr float kStoryText = 28;
// Activity 2's sentence is the longest and takes a smaller size to fit the story box.
constexpr float kLongStoryText = 26;

// Rows 1, 4, 9 and 10 use this one, so switching touch off there also silences the back key.
constexpr TouchSwitch kDispatcher = TouchSwitch::Dispatcher;
// The other six rows switch just their own touch listener and leave the rest of the input running.
constexpr TouchSwitch kListener = TouchSwitch::Listener;

// clang-format off
constexpr std::array<ActivityRow, kActivityCount> kActivities = {{
    {1, Phase_1::createScene, 5, 100, 1200, 1.25f, kDispatcher, ResultHook::ResetAllTool, ActivityClock::Countdown,
     {{281, -45}, "Yew! The girl is so messy, Let's clean\nher up.",
      "yew! The girl is so messy,Let's clean her up.mp3", 3.88f, kStoryText}},
    {2, Phase_2::createScene, 1, 100, 100, 1.26f, kListener, ResultHook::DisableTouch, ActivityClock::OwnClock,
     {{270, -28}, "She is facing\ndifficulty in finding\nout her stationery,\nLet's find it.",
      "She is facing difficulty in finding out her stationery Let's find it.mp3", 4.98f, kLongStoryText}},
    {3, Phase_3::createScene, 1, 100, 1200, 1.25f, kListener, ResultHook::None, ActivityClock::OwnClock,
     {{267, -54}, "All set to check the books,Let's go!",
      "All set to check the books Let's go!.mp3", 3.0f, kStoryText}},
    {4, Phase_4::createScene, 5, 100, 1100, 1.25f, kDispatcher, ResultHook::ResetAllTool, ActivityClock::Countdown,
     {{264, -58}, "Foot problems needs to be solved.",
      "Foot problems needs to be solved.mp3", 2.29f, kStoryText}},
    {5, Phase_5::createScene, 5, 15, 100, 1.26f, kListener, ResultHook::ResetAllTool, ActivityClock::Countdown,
     {{281, -45}, "It's necessary to\nhave a clean and\nsmooth skin.",
      "It's necessary to have a clean and smooth skin.mp3", 3.28f, kStoryText}},
    {6, Phase_6::createScene, 1, 100, 100, 1.26f, kListener, ResultHook::None, ActivityClock::OwnClock,
     {{281, -45}, "Let's get ready\nfor a workout.",
      "Let's get ready for a workout.mp3", 1.93f, kStoryText}},
    {7, Phase_7::createScene, 5, 15, 100, 1.26f, kListener, ResultHook::ResetAllTool, ActivityClock::Countdown,
     {{266, -46}, "Beautiful nails will add on more to the beauty!",
      "Beautiful nails will add on more to the beauty!.mp3", 2.76f, kStoryText}},
    {8, Phase_8::createScene, 1, 100, 100, std::nullopt, kListener, ResultHook::DisableTouch, ActivityClock::OwnClock,
     {{283, -31}, "Help the girl to\nchoose the best\noutfit for the\nparty.",
      "Help the girl to choose the best outfit for the party.mp3", 3.31f, kStoryText}},
    {9, Phase_9::createScene, 1, 100, 1200, 1.25f, kDispatcher, ResultHook::ResetAllTool, ActivityClock::Countdown,
     {{281, -45}, "Makeup time with\nthe latest trend.",
      "Makeup time with the latest trend.mp3", 2.87f, kStoryText}},
    {10, Phase_10::createScene, 1, 100, 1200, 1.25f, kDispatcher, ResultHook::None, ActivityClock::None,
     {{281, -45}, "Time for the prom night!!",
      "Time for the prom night!!.mp3", 1.85f, kStoryText}},
}};
// clang-format on

}  // namespace

// The range test comes before the index is formed, since operator[] does not check it: 1 gives
// index 0, 10 gives index 9, and 0 or 11 gives nullptr.
const ActivityRow* findActivity(int n) {
    if (n < 1 || n > kActivityCount) return nullptr;
    return &kActivities[static_cast<size_t>(n - 1)];
}

// A number without a row gives a null scene, so callers have to test the result before they show
// it.
engine::Scene* createActivityScene(int n) {
    const ActivityRow* row = findActivity(n);
    return row ? row->createScene() : nullptr;
}
