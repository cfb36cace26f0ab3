/*
 * Checks which appearance callbacks screens get, and in what order, when they are shown, pushed,
 * popped, presented, dismissed or nested in a parent. Each test builds controllers that write
 * "name.callback" entries into the fixture's one log, acts on them, and compares that log, layout
 * entries removed, with an exact list. Clearing the log just before an action limits the
 * comparison to what that action caused. settle() has to run before the "did" entries and the
 * completions are read, because a transition on a shown stack finishes only when the run loop
 * turns.
 */
#include "UiTestSupport.h"

#include "ui/NavigationController.h"

using namespace uitest;
using Log = std::vector<std::string>;

namespace {

// The log without layout passes.
Log appearance(const Log& log) {
    // Any entry containing "Layout" is dropped and the rest keep their order, so the number of
    // layout passes cannot upset an exact comparison: {"A.viewWillAppear",
    // "A.viewDidLayoutSubviews", "A.viewDidAppear"} becomes the first and last entry.
    Log out;
    for (auto& l : log)
        if (l.find("Layout") == std::string::npos)
            out.push_back(l);
    return out;
}

class Lifecycle : public UiTest {
protected:
    // Entries of all controllers from make() land here in call order, which is what lets a test
    // compare the order across several screens.
    Log log;
    std::shared_ptr<RecordingController> make(const std::string& name) {
        return std::make_shared<RecordingController>(name, log);
    }
};

} // namespace

TEST_F(Lifecycle, RootAppearsWhenTheWindowIsShownAndLaysOutBeforeDidAppear) {
    auto a = make("A");
    auto nav = ui::NavigationController::initWithRootViewController(a);
    show(nav);
    EXPECT_EQ(appearance(log), (Log{"A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear"}));
    // The search uses the unfiltered log, since the layout entry is the one to place. A missing
    // layout entry gives log.end(), which is not before did, so the check fails in that case too.
    auto will = std::find(log.begin(), log.end(), "A.viewWillAppear");
    auto layout = std::find(log.begin(), log.end(), "A.viewDidLayoutSubviews");
    auto did = std::find(log.begin(), log.end(), "A.viewDidAppear");
    EXPECT_TRUE(will < layout && layout < did);
    EXPECT_EQ(a->navigationController(), nav);
    EXPECT_EQ(a->view()->window(), window.get());
}

TEST_F(Lifecycle, PushAndPopCallBothScreensInThePlatformsOrder) {
    auto a = make("A");
    auto nav = ui::NavigationController::initWithRootViewController(a);
    show(nav);
    log.clear();
    auto b = make("B");
    // B's view is first loaded by this push, not by make("B"), so viewDidLoad leads the list.
    nav->pushViewControllerAnimated(b, true);
    // The "will" half runs at once; the "did" half once the run loop turns.
    EXPECT_EQ(appearance(log), (Log{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"}));
    settle();
    EXPECT_EQ(appearance(log), (Log{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                                    "A.viewDidDisappear", "B.viewDidAppear"}));
    EXPECT_TRUE(nav->lastTransitionAnimated());
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_FALSE(a->view()->superview()) << "the screen below leaves the window";

    log.clear();
    EXPECT_EQ(nav->popViewControllerAnimated(false), b);
    settle();
    // A has no viewDidLoad here: its view was kept while B covered it.
    EXPECT_EQ(appearance(log),
              (Log{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear"}));
    EXPECT_FALSE(nav->lastTransitionAnimated());
    EXPECT_FALSE(b->parentViewController());
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr) << "the root stays";
}

TEST_F(Lifecycle, PopToRootSkipsTheScreensInBetween) {
    auto a = make("A");
    auto nav = ui::NavigationController::initWithRootViewController(a);
    show(nav);
    nav->pushViewControllerAnimated(make("B"), false);
    nav->pushViewControllerAnimated(make("C"), false);
    settle();
    log.clear();
    auto popped = nav->popToRootViewControllerAnimated(true);
    settle();
    // B and C are both returned as popped, yet only C, which was visible, and A, which becomes
    // visible, get callbacks.
    EXPECT_EQ(popped.size(), 2u);
    EXPECT_EQ(appearance(log),
              (Log{"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear", "A.viewDidAppear"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(Lifecycle, PresentAndDismissWithCompletions) {
    auto a = make("A");
    auto nav = ui::NavigationController::initWithRootViewController(a);
    show(nav);
    log.clear();
    auto g = make("G");
    // This wrapper is not a recording controller, so the log shows only its root G.
    auto modal = ui::NavigationController::initWithRootViewController(g);
    // Presenting from a screen inside the navigation controller presents over the controller.
    a->presentViewControllerAnimatedCompletion(modal, true, [&] { log.push_back("presented"); });
    settle();
    // The order differs from a push: here the new screen's viewDidAppear comes before the old
    // one's viewDidDisappear, and the completion runs after both.
    EXPECT_EQ(appearance(log), (Log{"G.viewDidLoad", "A.viewWillDisappear", "G.viewWillAppear",
                                    "G.viewDidAppear", "A.viewDidDisappear", "presented"}));
    EXPECT_EQ(nav->presentedViewController(), modal);
    EXPECT_EQ(g->presentingViewController(), nav);
    EXPECT_TRUE(modal->presentedAnimated());
    EXPECT_FALSE(nav->view()->superview()) << "the covered screen leaves the window";

    // A second presentation while one is up is refused, as the platform does.
    a->presentViewControllerAnimatedCompletion(make("X"), false, [&] { log.push_back("second"); });
    settle();
    EXPECT_EQ(nav->presentedViewController(), modal);

    log.clear();
    // The presented screen dismisses itself.
    g->dismissViewControllerAnimatedCompletion(false, [&] { log.push_back("dismissed"); });
    settle();
    // Dismissing reverses that: G.viewDidDisappear precedes A.viewDidAppear. The completion is
    // again last.
    EXPECT_EQ(appearance(log), (Log{"G.viewWillDisappear", "A.viewWillAppear", "G.viewDidDisappear",
                                    "A.viewDidAppear", "dismissed"}));
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_FALSE(modal->dismissedAnimated());
    EXPECT_EQ(nav->view()->superview().get(), window.get());
}

TEST_F(Lifecycle, PushingOntoAHiddenStackCallsNoAppearance) {
    auto a = make("A");
    auto nav = ui::NavigationController::initWithRootViewController(a);
    nav->pushViewControllerAnimated(make("B"), false);
    settle();
    EXPECT_TRUE(log.empty()) << "nothing loads before the stack is shown";
    show(nav);
    // A is missing from the list: it lies under B when the stack is first shown, so it is not even
    // loaded.
    EXPECT_EQ(appearance(log), (Log{"B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"}));
}

TEST_F(Lifecycle, NavigationBarShowsTitleButtonsAndBack) {
    auto a = make("A");
    a->setTitle("Home");
    auto nav = ui::NavigationController::initWithRootViewController(a);
    show(nav);
    int pressed = 0;
    struct Target : ui::Responder {
        int* count;
        void go() { ++*count; }
    };
    auto target = std::make_shared<Target>();
    target->count = &pressed;
    a->navigationItem()->setRightBarButtonItem(
        std::make_shared<ui::BarButtonItem>("GO", ui::BarButtonItemStyle::Plain, target, &Target::go));
    nav->pushViewControllerAnimated(make("B"), true);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    // B was pushed and popped first so that this checks the bar going back to A's item after a
    // transition.
    EXPECT_TRUE(nav->navigationBar()->topItem() == a->navigationItem());
    a->navigationItem()->rightBarButtonItem()->sendAction();
    EXPECT_EQ(pressed, 1);
    // This drops the test's reference to the target. The button item is expected not to keep it
    // alive, so the second sendAction() leaves pressed at 1.
    target.reset();
    a->navigationItem()->rightBarButtonItem()->sendAction();
    EXPECT_EQ(pressed, 1) << "a gone target gets nothing";
    nav->setNavigationBarHidden(true);
    settle();
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    EXPECT_EQ(a->view()->frame().minY(), 0);
    nav->setNavigationBarHidden(false);
    settle();
    // The content starts below a visible bar, at 64, and at the top of the window, at 0, once the
    // bar is hidden.
    EXPECT_EQ(a->view()->frame().minY(), 64);
}

TEST_F(Lifecycle, ChildScreensWhoseViewsAreInsideTheParentsAppearWithIt) {
    auto parent = make("P");
    auto inside = make("In");
    auto outside = make("Out");
    parent->addChildViewController(inside);
    parent->addChildViewController(outside);
    auto holder = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 100));
    parent->view()->addSubview(holder);
    holder->addSubview(inside->view()); // deeper than a direct subview
    outside->view();                    // loaded, but in no view of the parent
    // The view() calls above have already loaded all three views. Clearing here keeps their
    // viewDidLoad entries out of the comparison.
    log.clear();
    show(parent);
    // The parent goes before the child in both halves, and "Out" gets nothing although it is a
    // child controller too.
    EXPECT_EQ(appearance(log),
              (Log{"P.viewWillAppear", "In.viewWillAppear", "P.viewDidAppear", "In.viewDidAppear"}));
}
