#pragma once

#include "ui/Color.h"

// The framework's fixed feature switches and the user's persisted flags.
// Flags are integers in the standard user defaults, 1 for YES and 0 for NO,
// synchronised right after each write; a key never written reads as NO.
class MySystem {
public:
    MySystem() = delete;

#ifdef MYSYSTEM_WITH_LATERAL_MENU
    static constexpr bool withLateralMenu() {
        return true;
    } // a test assembly only
#else
    static constexpr bool withLateralMenu() {
        return false;
    }
#endif
    static constexpr bool withUserDetails() {
        return true;
    }
    static constexpr bool isAutoCertificatedNeeded() {
        return true;
    }

    static void openLateralMenu();
    static void closeLateralMenu();
    static ui::Color getNavigationBarColor();

    static bool isDownloadEverythingOnce();
    static void setDownloadEverythingOnce(bool value);
    static bool isPasswordValidated();
    static void setPasswordValidation(bool value);
    static bool isAdminMode();
    static void setAdminMode(bool value);
    static bool isAutoCertificated();
    static void setAutoCertificated(bool value);
};
