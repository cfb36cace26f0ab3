// The privacy text, the languages, and the side menu while it is switched off.
#include "AccessTestSupport.h"
#include "TestHome.h"

#include "MyAppDelegate.h"
#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyLanguageManager.h"
#include "MyLateralMenuViewController.h"
#include "MyPrivacyPolicyViewController.h"
#include "MySystem.h"

#include "foundation/Locale.h"
#include "foundation/TestClock.h"
#include "foundation/UserDefaults.h"
#include "ui/Application.h"
#include "ui/TextView.h"

namespace {

// Fixture that stores a privacy text, shows the privacy screen and reads back what its text view
// holds.
class PrivacyTest : public ScreenTest {
protected:
    // Passing nullopt stores nothing, so the screen meets a missing text. Otherwise the constant
    // is written before the screen is made. The fixed ID is fetched or created, so a second call
    // within one test overwrites the same entity instead of adding another.
    std::string shownFor(const std::optional<std::string>& privacy) {
        if (privacy) {
            auto constant = std::static_pointer_cast<MyConstants>(
                MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType("PRIVACY", "MyConstants"));
            constant->setKey(std::string("PRIVACY_POLICY"));
            constant->setValueString(privacy);
        }
        auto screen = std::make_shared<MyPrivacyPolicyViewController>();
        showRoot(ui::NavigationController::initWithRootViewController(screen));
        // The text view is a weak outlet, so it is read only once showRoot has put the screen up.
        return screen->text.lock()->text();
    }
    // This must match the text in the screen's layout word for word, since the tests recognise an
    // unreplaced text by comparing with it.
    const std::string layoutText =
        "L'informativa sulla privacy non è ancora disponibile. Aggiorna i dati e riprova.";
};

} // namespace

TEST_F(PrivacyTest, ShortOrMissingTextsLeaveTheLayoutsText) {
    EXPECT_EQ(shownFor(std::nullopt), layoutText);
    EXPECT_TRUE(shows("title \"PRIVACY\"")) << screenText();
}

TEST_F(PrivacyTest, TwoCharactersAreNotShown) {
    // Two characters is the longest text still refused; the next test shows that three are enough.
    EXPECT_EQ(shownFor(std::string("ab")), layoutText);
}

TEST_F(PrivacyTest, ThreeCharactersAreShownAndBackslashNBreaksTheLine) {
    EXPECT_EQ(shownFor(std::string("abc")), "abc");
    // After C++ escaping, the input holds a backslash and n, then a real line break, then two
    // backslashes and n. The first pair becomes a break and the real break stays. Of the last two
    // backslashes, one remains and the other joins the n to make a break.
    EXPECT_EQ(shownFor(std::string("Titolo\\nTesto\nriga\\\\n")), "Titolo\nTesto\nriga\\\n");
}

TEST(MyLanguageManager, TheDefaultFollowsTheFirstPreferredLanguage) {
    ns::TestHome home;
    // Only the first entry counts, so Portuguese before Italian gives ENGLISH. The region is
    // ignored, as de-AT gives GERMAN, but the language code is case-sensitive: "IT" falls back to
    // ENGLISH, as does an empty list.
    struct Case {
        std::vector<std::string> preferred;
        const char* language;
    } cases[] = {
        {{"it-IT"}, "ITALIAN"},
        {{"de-AT"}, "GERMAN"},
        {{"pt-BR", "it-IT"}, "ENGLISH"},
        {{"zh-Hans-CN"}, "ENGLISH"},
        {{"it"}, "ITALIAN"},
        {{"fr-CA"}, "FRENCH"},
        {{"es"}, "SPANISH"},
        {{"EN-us"}, "ENGLISH"},
        {{"IT"}, "ENGLISH"},
        {{}, "ENGLISH"},
    };
    auto manager = MyLanguageManager::instance();
    for (const auto& c : cases) {
        ns::Locale::setPreferredLanguages(c.preferred);
        EXPECT_EQ(manager->setDefaultMenuLanguage(), c.language)
            << (c.preferred.empty() ? "" : c.preferred[0]);
        EXPECT_EQ(manager->getMenuLanguage(), c.language);
    }
    // The default is worked out but never stored, which is why each pass of the loop can follow a
    // new preferred language.
    EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey("KEY_MENU_LANGUAGE").isNull());
}

TEST(MyLanguageManager, IndexesNamesAndIcons) {
    ns::TestHome home;
    // The names come from the bundle's strings, so the real bundle is set before any lookup; they
    // are Italian whatever the language ID.
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);
    auto manager = MyLanguageManager::instance();
    EXPECT_EQ(manager->getAllLanguageIDs(),
              (std::vector<std::string>{"ENGLISH", "ITALIAN", "FRENCH", "GERMAN", "SPANISH"}));
    // Unknown IDs, including one in the wrong case, get empty strings but index 0. That is also
    // the index of ENGLISH, so the index alone can't tell the two apart.
    struct Case {
        const char* id;
        long index;
        const char* name;
        const char* menuIcon;
        const char* icon;
    } cases[] = {
        {"ENGLISH", 0, "Inglese", "language_menu_icon_english.png", "language_icon_english.png"},
        {"ITALIAN", 1, "Italiano", "language_menu_icon_italian.png", "language_icon_italian.png"},
        {"FRENCH", 2, "Francese", "language_menu_icon_french.png", "language_icon_french.png"},
        {"GERMAN", 3, "Tedesco", "language_menu_icon_german.png", "language_icon_german.png"},
        {"SPANISH", 4, "Spagnolo", "language_menu_icon_spanish.png", "language_icon_spanish.png"},
        {"german", 0, "", "", ""},
        {"", 0, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manager->getLanguageIndex(std::string(c.id)), c.index) << c.id;
        EXPECT_EQ(manager->getLocalizedString(c.id), c.name) << c.id;
        EXPECT_EQ(manager->getMenuIcon(c.id), c.menuIcon) << c.id;
        EXPECT_EQ(manager->getIcon(c.id), c.icon) << c.id;
    }
    EXPECT_EQ(manager->getLanguageIndex(std::nullopt), 0);
}

TEST(MyLanguageManager, OnlyOneOfTheFiveIsStoredAndItSurvivesARelaunch) {
    ns::TestHome home;
    // With Italian preferred, a rejected change that fell back to the default would show as
    // ITALIAN instead of FRENCH.
    ns::Locale::setPreferredLanguages({"it-IT"});
    auto manager = MyLanguageManager::instance();
    manager->changeMenuLanguage(std::string("FRENCH"));
    EXPECT_EQ(manager->getMenuLanguage(), "FRENCH");
    // Near misses are ignored too: wrong case, an empty string and a trailing space all leave the
    // stored choice alone.
    for (const char* ignored : {"KLINGON", "french", "", "FRENCH "})
        manager->changeMenuLanguage(std::string(ignored));
    manager->changeMenuLanguage(std::nullopt);
    EXPECT_EQ(manager->getMenuLanguage(), "FRENCH");

    // A relaunch reads the file again.
    ns::UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(MyLanguageManager::instance()->getMenuLanguage(), "FRENCH");
    EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey("KEY_MENU_LANGUAGE"), "FRENCH");
}

TEST(MySystemLateralMenu, SwitchedOffTheMenuCallsChangeNothingAndNoMenuScreenIsMade) {
    TestHome home;
    ns::TestClock clock;
    EXPECT_FALSE(MySystem::withLateralMenu());
    auto delegate = std::make_shared<MyAppDelegate>();
    ui::Application::sharedApplication().setDelegate(delegate);
    ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(ui::Application::sharedApplication(), {}));
    MySystem::openLateralMenu();
    MySystem::closeLateralMenu();
    // Checked after launch and both menu calls, so it covers all three as possible creators of the
    // menu screen.
    EXPECT_FALSE(MyLateralMenuViewController::isInstanceMade());
    // The application object is shared by the whole process, so the delegate is cleared to keep it
    // out of later tests.
    ui::Application::sharedApplication().setDelegate(nullptr);
}
