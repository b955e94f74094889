#pragma once

#include <string>

// Every key the game keeps in the settings store, which the host shares. Each write is flushed
// at once. The comment gives the type and the default when absent.
namespace keys {

inline constexpr const char* IsLocalAppLanguage = "IsLocalAppLanguage";            // bool, false
inline constexpr const char* MyMultiLanguageID = "MyMultiLanguageID";              // int, 0
inline constexpr const char* SpineResetData = "SpineResetData";                    // int, 0
inline constexpr const char* SpineIndex = "SpineIndex";                            // int, 0
inline constexpr const char* IsAppOpenFirsTime_Spine = "IsAppOpenFirsTime_Spine";  // bool, false
inline constexpr const char* AdScaleRatio = "AdScaleRatio";                        // float, 0
inline constexpr const char* Scale_Ratio = "Scale_Ratio";                          // float, 0
inline constexpr const char* Ad_Gravity_Bottom = "Ad_Gravity_Bottom";              // bool, false
inline constexpr const char* isAdColonyAdAvailable = "isAdColonyAdAvailable";      // bool, false

// string, "": the atlas registered under a cache ordinal (1000, 1001, ...)
inline std::string ordinal(int i) {
    return std::to_string(i);
}
// bool, false: the atlas's data is in a cache slot this run
inline std::string spineDataFlag(const std::string& atlas) {
    return "SpineDataFlag_" + atlas;
}
// int, 0: the slot holding the atlas's data
inline std::string spineDataIndexNumber(const std::string& atlas) {
    return "SpineDataIndexNumber_" + atlas;
}

}  // namespace keys
