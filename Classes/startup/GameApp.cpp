/*
 * Connects the game to the engine and its host, and runs the launch. The constructor resets the
 * globals and installs the scene hook and host callbacks, and the destructor takes both away
 * again. Launch then chooses the language, clears the skeleton cache flags left in the settings
 * store, writes the host's settings and fixes the layout globals and design size. The splash scene
 * comes last, because it and the screens after it read those values while they are built.
 */
#include "Classes/startup/GameApp.h"

#include "Classes/base/Globals.h"
#include "Classes/base/SettingsKeys.h"
#include "Classes/base/ViewScale.h"
#include "Classes/bridge/BridgeCallbacks.h"
#include "Classes/bridge/GoogleAnalytics.h"
#include "Classes/bridge/demoClass.h"
#include "Classes/startup/SplashActivity.h"
#include "Classes/toolkit/TransitionRoundFade.h"
#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/services/Engine.h"
#include "host/Host.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The language list: a code's id is its position. Only the accepted ids change the game.
constexpr std::array<std::string_view, 55> kLanguageCodes = {
    "af", "am", "ar", "az", "be", "bg", "bn", "ca", "cs", "da", "de", "dz", "el", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "ms", "nb", "nl", "no", "pa", "pl",
    "pt", "rm", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "sw", "ta", "te", "th", "tr", "uk", "vi", "zh"};
// Positions in the list above: ar, de, en, es, fr, hi, ja, ko, nl, ru and zh. Inserting or
// reordering a code there shifts these ids, and kEnglish with them.
constexpr std::array<int, 11> kAcceptedLanguageIds = {2, 10, 13, 15, 19, 21, 26, 29, 34, 41, 54};
constexpr int kEnglish = 13;

// The first ordinal of the skeleton cache's atlas list in the store.
constexpr int kFirstOrdinal = 1000;

}  // namespace

GameApp::GameApp(engine::Engine& engine) : engine_(engine), callbacks_(std::make_unique<BridgeCallbacks>(engine)) {
    resetGlobals();
    // Every scene replacement goes through the vertical view scale.
    engine_.director().setSceneChangeHook(applyStoredRatio);
    if (host::Host* h = host::currentHost()) h->setCallbacks(callbacks_.get());
}

// The host holds a plain pointer to callbacks_. This body runs before the members are destroyed,
// so the host lets go of the pointer while the object still exists.
GameApp::~GameApp() {
    if (host::Host* h = host::currentHost()) h->setCallbacks(nullptr);
    engine_.director().setSceneChangeHook(nullptr);
}

bool GameApp::applicationDidFinishLaunching() {
    chooseLanguage();
    resetSkeletonCache();
    writeHostSettings();
    GoogleAnalytics::setTrackerWithTrackingId(VANTALOO_ANALYTICS_TRACKING_ID);

    // Set before the first scene is made: MainScreen reads isIphone5 and I5_Width while it builds
    // its layout.
    isIphone5 = true;
    I5_Width = 44;
    BtnScaleY = 0.8f;

    engine::Director& director = engine_.director();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    // Must precede the splash scene, whose init asks for the window size to place its picture.
    // ExactFit fills the window by stretching each axis on its own.
    director.setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
    roundMask_ = director.getTextureCache().addImage(TransitionRoundFade::kMaskPicture);
    director.runWithScene(SplashActivity::createScene());
    return true;
}

// Each pause here has its matching resume in applicationWillEnterForeground; something added to
// one needs its partner in the other.
void GameApp::applicationDidEnterBackground() {
    engine_.director().pause();
    engine_.audio().pauseAllEffects();
    engine_.audio().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground() {
    engine_.director().resume();
    engine_.audio().resumeAllEffects();
    engine_.audio().resumeBackgroundMusic();
}

void GameApp::initGLContextAttrs() {
    setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

int GameApp::getCurrentLanguageID() const {
    const std::string code = getCurrentLanguageCode();
    const auto* found = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
    return found == kLanguageCodes.end() ? kEnglish : static_cast<int>(found - kLanguageCodes.begin());
}

void GameApp::ShowFullScreenAd() {
    demoClass::ShowFullScreenAd();
}

void GameApp::chooseLanguage() {
    engine::SettingsStore& store = engine_.settings();
    // A language stored in the settings wins over the device's and is the one case reported to
    // demoClass. Otherwise the device's id counts only if accepted: "fr" stays 19, while "it" is
    // 25, not in the accepted list, and becomes 13.
    if (store.getBoolForKey(keys::IsLocalAppLanguage)) {
        LanguageID = store.getIntegerForKey(keys::MyMultiLanguageID);
        demoClass::My_LanguageCodeIs(LanguageID);
        return;
    }
    const int id = getCurrentLanguageID();
    const bool accepted =
        std::find(kAcceptedLanguageIds.begin(), kAcceptedLanguageIds.end(), id) != kAcceptedLanguageIds.end();
    LanguageID = accepted ? id : kEnglish;
}

// The flags of the previous run's cached atlases would point at slots that are empty now.
void GameApp::resetSkeletonCache() {
    engine::SettingsStore& store = engine_.settings();
    int last = store.getIntegerForKey(keys::SpineResetData);
    // A run registers at most one atlas a slot; a larger number is not one this game wrote, and
    // following it could walk billions of keys.
    const int mostARunWrites = kFirstOrdinal + static_cast<int>(mydata.size());
    if (last > mostARunWrites) {
        engine::log("SpineResetData %d is past the last atlas a run can register; clearing up to %d", last,
                    mostARunWrites);
        last = mostARunWrites;
    }
    // SpineResetData is the last ordinal to clear, itself included: 1003 clears four flags, 1000
    // to 1003. A value below 1000 clears none.
    for (int i = kFirstOrdinal; i <= last; ++i) {
        const std::string atlas = store.getStringForKey(keys::ordinal(i));
        store.setBoolForKey(keys::spineDataFlag(atlas), false);
        store.flush();
    }
    store.setIntegerForKey(keys::SpineIndex, 1);
    store.flush();
    store.setBoolForKey(keys::IsAppOpenFirsTime_Spine, false);
    store.flush();
    // Put back last. If the run ends partway through, the store still holds the old bound and the
    // next launch clears the whole list again.
    store.setIntegerForKey(keys::SpineResetData, kFirstOrdinal);
    store.flush();
}

void GameApp::writeHostSettings() {
    engine::SettingsStore& store = engine_.settings();
    // Written at every launch, so values left by an earlier run are replaced before the first
    // scene appears.
    store.setFloatForKey(keys::AdScaleRatio, 1.0f);
    store.flush();
    store.setFloatForKey(keys::Scale_Ratio, 1.0f);
    store.flush();
    store.setBoolForKey(keys::Ad_Gravity_Bottom, true);
    store.flush();
}
