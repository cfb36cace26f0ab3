// The home screen (sync, overlay, lock check, drawing) and the password lock.

#include "MiraduneScreenFixture.h"

#include "MyHome2ViewController.h"
#include "MyPasswordLockViewController.h"
#include "MySystem.h"
#include "foundation/Error.h"
#include "foundation/Log.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Keyboard.h"
#include "ui/ProgressHUD.h"
#include "ui/ScrollView.h"
#include "ui/TextField.h"

namespace {

// The adapter holds each sync until finish(), so a test decides when the overlay ends and when the
// lock check runs.
class HomeScreen : public MiraduneScreenFixture {
protected:
    // Each call builds a new window and navigation controller through show(), so later queries and
    // taps reach only the newest home screen.
    std::shared_ptr<MyHome2ViewController> showHome() {
        auto home = std::make_shared<MyHome2ViewController>();
        show(home);
        return home;
    }
    // The lock is presented inside a navigation controller of its own, hence the two casts. Null
    // means that nothing is presented, or something other than the lock.
    std::shared_ptr<MyPasswordLockViewController> presentedLock() {
        auto presented =
            std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
        if (!presented)
            return nullptr;
        return std::dynamic_pointer_cast<MyPasswordLockViewController>(presented->topViewController());
    }
    // Without a value for needed no PASSWORD_NEEDED record is made, which differs from a stored
    // false. The default list holds two passwords, "alpha" and "Beta", parted by the semicolon.
    void setLockConstants(std::optional<bool> needed, const std::string& passwords = "alpha;Beta") {
        if (needed)
            addConstant("PASSWORD_NEEDED")->setValueBoolean(*needed);
        addConstant("PASSWORD_NEEDED_STRING")->setValueString(passwords);
    }
};

const ui::PixelRGBA yellow{255, 255, 0, 255};
const ui::PixelRGBA clear{0, 0, 0, 0};

} // namespace

TEST_F(HomeScreen, OverlayShowsAfterAThirdOfASecondOnlyUntilTheFirstSyncHasEnded) {
    auto first = showHome();
    EXPECT_EQ(adapter->starts, 1);
    ASSERT_TRUE(first->hud());
    // The overlay is due at 0.3 seconds: 0.25 is still short of it, and 0.1 more makes 0.35.
    advance(0.25);
    EXPECT_FALSE(first->hud()->isShown());
    advance(0.1);
    EXPECT_TRUE(first->hud()->isShown());
    EXPECT_TRUE(shows("Aggiornamento in corso..."));

    // A failed sync ends the first download all the same.
    adapter->finish(ns::Error::emptyError());
    advance(0.5);
    EXPECT_FALSE(first->hud()->isShown());
    EXPECT_TRUE(MySystem::isDownloadEverythingOnce());

    // Later loads sync again, without the overlay.
    auto second = showHome();
    // Both screens share one adapter, so its counter goes on from 1 to 2. The second screen has no
    // overlay object at all, because the failed sync already set the flag.
    EXPECT_EQ(adapter->starts, 2);
    advance(1);
    EXPECT_FALSE(second->hud());
    adapter->finish();

    // A first sync that ends within 0.3 seconds never shows the overlay.
    MySystem::setDownloadEverythingOnce(false);
    // With the flag cleared this counts as a first sync again. It ends at 0.2 seconds, and the
    // further 0.5 runs past the 0.3 mark, where a delayed overlay still pending would appear.
    auto quick = showHome();
    advance(0.2);
    adapter->finish();
    advance(0.5);
    EXPECT_FALSE(quick->hud()->isShown());
}

TEST_F(HomeScreen, LockFollowsTheSyncOnlyWhenTheServerAsksAndNoPasswordWasAccepted) {
    struct Case {
        std::optional<bool> needed;
        bool validated;
        bool locked;
    };
    // In order: no constant, a stored false, a password accepted earlier, and none accepted yet.
    // Only the last one locks.
    const Case cases[] = {
        {std::nullopt, false, false}, {false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "needed " << c.needed.value_or(false) << ", validated " << c.validated);
        // The cases share one store, so the constants of the case before are deleted and saved
        // away first. Otherwise a second PASSWORD_NEEDED record would stand beside the old one.
        for (const auto& old :
             MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyConstants").value_or(cd::ObjectArray{}))
            MyCoreDataManager::instance()->deleteEntity(old);
        MyCoreDataManager::instance()->save();
        setLockConstants(c.needed);
        MySystem::setPasswordValidation(c.validated);
        showHome();
        EXPECT_FALSE(presentedLock()); // not before the sync ends
        adapter->finish();
        settle();
        EXPECT_EQ(bool(presentedLock()), c.locked);
    }
}

TEST_F(HomeScreen, LockRefusesAWrongPasswordWithAnAlertAndClosesForGoodOnARightOne) {
    setLockConstants(true);
    showHome();
    adapter->finish();
    settle();
    // Holding the pointer keeps the lock alive after its dismissal, so that its field can still be
    // read at the end.
    auto lock = presentedLock();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(navigation->presentedViewController()->presentedAnimated());
    EXPECT_TRUE(shows("Per usare l'applicazione inserisci la password"));
    EXPECT_FALSE(lock->navigationItem()->leftBarButtonItem());
    EXPECT_FALSE(lock->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(shows("back "));
    ASSERT_TRUE(lock->password.lock()->isSecureTextEntry());

    // Captures from before the first attempt, so the loop at the end can check that no log line
    // contains "Beta" or "alpha".
    ns::LogCapture log;
    ASSERT_TRUE(run("tap ACCEDI")); // empty field: nothing at all
    EXPECT_FALSE(window->topAlertView());

    // Wrong in letter case, by a trailing space, and by giving the whole list instead of one of
    // its entries.
    for (const char* wrong : {"Alpha", "alpha ", "alpha;Beta"}) {
        // A refused text stays in the field, so it is emptied before the next one is typed.
        lock->password.lock()->setText("");
        ASSERT_TRUE(run("tap @password"));
        ASSERT_TRUE(run(std::string("type \"") + wrong + "\""));
        ASSERT_TRUE(run("tap ACCEDI"));
        ASSERT_TRUE(window->topAlertView()) << wrong;
        EXPECT_TRUE(shows("Errore"));
        EXPECT_TRUE(shows("La password inserita non è corretta."));
        ASSERT_TRUE(run("press Ok"));
        EXPECT_EQ(lock->password.lock()->text(), wrong); // the typed text stays
        EXPECT_EQ(presentedLock(), lock);
    }
    EXPECT_FALSE(MySystem::isPasswordValidated());

    lock->password.lock()->setText("");
    ASSERT_TRUE(run("tap @password"));
    ASSERT_TRUE(run("type Beta"));
    ASSERT_TRUE(run("tap ACCEDI"));
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_TRUE(MySystem::isPasswordValidated());
    EXPECT_EQ(lock->password.lock()->text(), ""); // leaving the gate empties the field
    EXPECT_FALSE(ui::Keyboard::isVisible());      // and takes its keyboard away
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("Beta"), std::string::npos) << line;
        EXPECT_EQ(line.find("alpha"), std::string::npos) << line;
    }

    // It never comes back.
    showHome();
    // The constant still asks for a password. Only the accepted state kept by MySystem holds the
    // lock back now.
    adapter->finish();
    settle();
    EXPECT_FALSE(presentedLock());
}

TEST_F(HomeScreen, LockWithoutAPasswordListRefusesEverything) {
    // No PASSWORD_NEEDED_STRING is stored, so there is no entry that a typed password could match.
    addConstant("PASSWORD_NEEDED")->setValueBoolean(true);
    showHome();
    adapter->finish();
    settle();
    ASSERT_TRUE(presentedLock());
    ASSERT_TRUE(run("tap @password"));
    ASSERT_TRUE(run("type anything"));
    ASSERT_TRUE(run("tap ACCEDI"));
    EXPECT_TRUE(shows("La password inserita non è corretta."));
}

TEST_F(HomeScreen, DrawingLeavesYellowRoundCappedStrokesAndDotsUntilDrawingEnds) {
    auto home = showHome();
    adapter->finish();
    settle();
    auto start = home->startDrawButton.lock(), end = home->endDrawButton.lock(),
         erase = home->eraseDrawButton.lock();
    auto content = home->scrollView.lock();
    // Visibility in the order start, end, erase. The erase button stays hidden in both modes.
    auto visible = [&] {
        return std::vector<bool>{!start->isHidden(), !end->isHidden(), !erase->isHidden()};
    };
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(content->isUserInteractionEnabled());

    ASSERT_TRUE(run("tap DISEGNA"));
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false}));
    // The content takes no touches while drawing, and gets them back when drawing ends.
    EXPECT_FALSE(content->isUserInteractionEnabled());

    // Window points are the root view's, 64 points lower (status and navigation bars).
    ui::Point origin = home->view()->convertPointToView(ui::Point{0, 0}, window.get());
    // Pixel checks use the root view's coordinates but touches use the window's. With the 64 point
    // shift, (50, 200) in the view is touched at (50, 264).
    auto at = [&](double x, double y) { return ui::Point{origin.x + x, origin.y + y}; };
    // The same point as text for the drag command, cut to whole numbers.
    auto point = [&](double x, double y) {
        ui::Point p = at(x, y);
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    };
    ASSERT_TRUE(run("drag " + point(50, 200) + " " + point(250, 200) + " 8"));
    auto stroke = home->mainImage.lock()->image();
    ASSERT_TRUE(stroke);
    // A finished stroke has moved to the main image, and the temporary one is empty again.
    EXPECT_FALSE(home->tempDrawImage.lock()->image());
    // The image is as large as the view, so a pixel position below is also a view position.
    EXPECT_EQ(stroke->size(), home->view()->frame().size);
    struct Pixel {
        int x, y;
        ui::PixelRGBA colour;
    };
    // With a radius of 8 the stroke covers y from 192 to 208, so 193 and 207 are yellow while 190
    // and 210 are clear. Its caps reach x 42 and 258, so 44 and 256 are in, 40 and 260 out. The
    // point (43, 207) lies 7 across and 7 down from the end at (50, 200), about 9.9 away, and
    // would be yellow only under a square cap.
    const Pixel line[] = {
        {150, 200, yellow}, {150, 207, yellow}, {150, 193, yellow}, // 16 points wide
        {150, 210, clear},  {150, 190, clear},  {44, 200, yellow},
        {256, 200, yellow},                                       // round caps reach 8 points past the ends
        {40, 200, clear},   {260, 200, clear},  {43, 207, clear}, // rounded, not square
    };
    for (const auto& p : line)
        EXPECT_EQ(stroke->pixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;

    // A tap leaves a disc 16 points across.
    window->tapAt(at(300, 400));
    settle();
    auto dotted = home->mainImage.lock()->image();
    // The point (306, 406) is 6 across and 6 down from the centre, about 8.5 away, so just outside
    // the disc. The last entry lies on the earlier stroke: a new mark is added to the drawing and
    // does not replace it.
    const Pixel dot[] = {{300, 400, yellow}, {306, 400, yellow}, {300, 394, yellow}, {309, 400, clear},
                         {300, 390, clear},  {306, 406, clear},  {150, 200, yellow}};
    for (const auto& p : dot)
        EXPECT_EQ(dotted->pixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;

    // Cancel clears the drawing and stays in drawing mode.
    home->clickCancelDraw(nullptr);
    EXPECT_FALSE(home->mainImage.lock()->image());
    EXPECT_FALSE(home->tempDrawImage.lock()->image());
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(content->isUserInteractionEnabled());
    // Drawing must still work after the cancel, and this stroke gives the end of drawing something
    // to clear.
    ASSERT_TRUE(run("drag " + point(50, 300) + " " + point(100, 300) + " 4"));
    ASSERT_TRUE(home->mainImage.lock()->image());

    ASSERT_TRUE(run("tap FINE DISEGNO"));
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(content->isUserInteractionEnabled());
    EXPECT_FALSE(home->mainImage.lock()->image());
    ASSERT_TRUE(run("tap DISEGNA"));
    EXPECT_FALSE(home->mainImage.lock()->image()); // a clean screen again
}

TEST_F(HomeScreen, StartingAComparisonPushesANewEmptyOneEachTime) {
    showHome();
    adapter->finish();
    settle();
    ASSERT_TRUE(run("tap INIZIA CONFRONTO"));
    // Holding the first comparison keeps its address in use, so the pointer comparison below
    // cannot mistake a new screen for it.
    auto first = navigation->topViewController();
    EXPECT_TRUE(shows("AGGIUNGI FARMACO"));
    EXPECT_TRUE(navigation->lastTransitionAnimated());
    navigation->setNavigationBarHidden(true); // a screen above may hide the bar
    navigation->popViewControllerAnimated(false);
    settle();
    // The home screen has to bring the bar back itself when it reappears.
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    ASSERT_TRUE(run("tap AVVIA UN CONFRONTO"));
    EXPECT_NE(navigation->topViewController(), first);
    // The home screen and the new comparison: the popped one has left the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}
