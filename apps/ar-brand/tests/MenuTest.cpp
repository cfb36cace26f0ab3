/*
 * Checks the product menu without its real scene: the fixture builds a menu with tweens, two
 * panels and a controller, and the tests call the controller, the button sets and the panels
 * directly. The button sets reach the panels through MenuController::Instance, so the controller
 * has to be awake first. Sections are numbered from 1 in calls to the controller and from 0 in the
 * arrays. Time moves only when a test runs frames, which is how the tests look at a slide halfway
 * and after its end.
 */
#include "KestovaTest.h"

#include "ProductButtonSet.h"

#include "engine/ngui/TweenPosition.h"

using namespace engine;
using ngui::TweenPosition;

namespace {

// Connects a MenuController by hand to small stand-alone objects, which the tests read back to see
// what a request changed.
class Menu : public KestovaTest {
protected:
    void SetUp() override {
        KestovaTest::SetUp();
        // Empty scenes under the names the base fixture's texts give, so that a button which opens
        // a document has a scene to go to.
        for (const char* s : {"Menu", "Viewer", "ViewerOnline"})
            BuildData::addScene(s, R"({"objects": []})");
        auto root = make("Menu");
        auto tween = [&](const std::string& name) {
            auto t = make(name, root)->AddComponent<TweenPosition>();
            // Disabled so that nothing slides before the controller asks for it. A slide lasts 0.1
            // s, which is five frames of 0.02 s.
            t->setEnabled(false);
            t->duration = 0.1f;
            t->to = {1, 0, 0};
            return t;
        };
        mainTween = tween("Main");
        sharedTween = tween("Shared");
        for (int k = 0; k < 5; ++k)
            sections[k] = tween("Section" + std::to_string(k + 1));
        info = make("Info", root)->AddComponent<ProductInfoPanel>();
        for (auto* l : {&info->FirstLabel, &info->SecondLabel, &info->ThirdLabel, &info->TitleLabel})
            *l = make("InfoLabel", info->gameObject())->AddComponent<ngui::UILabel>();
        info->CommonObjectA = make("A", info->gameObject());
        info->CommonObjectB = make("B", info->gameObject());
        info->ProductOneObject = make("One", info->gameObject());
        detail = make("Detail", root)->AddComponent<ProductDetailPanel>();
        for (auto* l : {&detail->FirstLabel, &detail->SecondLabel, &detail->ThirdLabel, &detail->TitleLabel})
            *l = make("DetailLabel", detail->gameObject())->AddComponent<ngui::UILabel>();
        // Both panels start hidden, so a panel found active later was shown by the call under
        // test.
        info->gameObject()->SetActive(false);
        detail->gameObject()->SetActive(false);
        menu = root->AddComponent<MenuController>();
        menu->MainTween = mainTween;
        menu->SharedTween = sharedTween;
        for (int k = 0; k < 5; ++k)
            menu->SectionTweens[k] = sections[k];
        menu->InfoPanel = info;
        menu->DetailPanel = detail;
        // One frame lets the new components start before a test sends requests.
        Engine::get().tick(0.02f);
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::get().tick(0.02f);
    }
    Ref<TweenPosition> mainTween, sharedTween;
    std::array<Ref<TweenPosition>, 5> sections;
    Ref<ProductInfoPanel> info;
    Ref<ProductDetailPanel> detail;
    Ref<MenuController> menu;
};

} // namespace

TEST_F(Menu, SectionRequestsWaitForTheSharedTween) {
    EXPECT_EQ(MenuController::Instance, menu);
    // Section 2 is sections[1]. The request marks the menu busy, and the two requests after it are
    // dropped, not kept for later.
    menu->OpenSection(2);
    EXPECT_TRUE(menu->Busy);
    menu->OpenSection(3); // ignored: still busy
    menu->CloseSection(2);
    // Two frames are 0.04 s of the 0.1 s slide: far enough to see section 2 moving forwards, too
    // early for the menu to be free again.
    runFrames(2);
    EXPECT_GT(sections[1]->tweenFactor(), 0.0f);
    EXPECT_EQ(sections[2]->tweenFactor(), 0.0f);
    EXPECT_TRUE(sections[1]->playsForward());
    // Ten frames are 0.2 s, enough for the shared tween to finish, which calls ClearBusy and lets
    // the next request through.
    runFrames(10);
    EXPECT_FALSE(menu->Busy);
    menu->CloseSection(2);
    runFrames(10);
    EXPECT_EQ(sections[1]->tweenFactor(), 0.0f);
    EXPECT_FALSE(menu->Busy);
    ASSERT_EQ(sharedTween->onFinished.size(), 1u); // ClearBusy once, however many sections ran
    EXPECT_EQ(sharedTween->onFinished[0].methodName, "ClearBusy");
}

TEST_F(Menu, ShowSectionSlidesAHiddenMenuInEvenWhenBusy) {
    // Makes the menu busy, so the request below can slide the main menu in but cannot open its
    // section.
    menu->OpenSection(1);
    menu->ShowSection(4);
    EXPECT_TRUE(menu->MenuShown);
    EXPECT_TRUE(mainTween->enabled());
    // The slides end here and the busy mark is cleared, so the second ShowSection(4) is able to
    // open the section.
    runFrames(10);
    EXPECT_EQ(sections[3]->tweenFactor(), 0.0f); // the section itself did not move
    EXPECT_EQ(mainTween->tweenFactor(), 1.0f);
    menu->ShowSection(4); // shown already: only the section opens
    EXPECT_TRUE(menu->MenuShown);
    runFrames(10);
    EXPECT_EQ(sections[3]->tweenFactor(), 1.0f);
}

TEST_F(Menu, ToggleTwiceReturnsToTheFirstState) {
    menu->ToggleMenu();
    EXPECT_TRUE(menu->MenuShown);
    runFrames(10);
    menu->ToggleMenu();
    EXPECT_FALSE(menu->MenuShown);
    runFrames(10);
    EXPECT_EQ(mainTween->tweenFactor(), 0.0f);
    EXPECT_TRUE(mainTween->transform()->localPosition() == Vector3::zero());
}

TEST_F(Menu, InfoPanelOfProductOneShowsItsOwnObjectAndText) {
    // A marker text: product one fills only the title and the third label, so the other two must
    // still read "before" afterwards.
    info->FirstLabel->setText("before");
    info->SecondLabel->setText("before");
    make("Buttons")->AddComponent<ProductButtonSet1>()->ShowProductInfo();
    EXPECT_TRUE(info->gameObject()->activeSelf());
    EXPECT_FALSE(info->CommonObjectA->activeSelf());
    EXPECT_FALSE(info->CommonObjectB->activeSelf());
    EXPECT_TRUE(info->ProductOneObject->activeSelf());
    EXPECT_EQ(info->TitleLabel->text(), "T1Title");
    EXPECT_EQ(info->ThirdLabel->text(), "X");
    EXPECT_EQ(info->FirstLabel->text(), "before");
    EXPECT_EQ(info->SecondLabel->text(), "before");

    // Another product after product one must bring the common objects and texts back, not just
    // hide product one's object.
    make("Buttons")->AddComponent<ProductButtonSet3>()->ShowProductInfo();
    EXPECT_TRUE(info->CommonObjectA->activeSelf());
    EXPECT_FALSE(info->ProductOneObject->activeSelf());
    EXPECT_EQ(info->TitleLabel->text(), "T3Title");
    EXPECT_EQ(info->FirstLabel->text(), "C1");
    EXPECT_EQ(info->SecondLabel->text(), "C2");
}

TEST_F(Menu, APanelHidesTheOtherOne) {
    auto buttons = make("Buttons")->AddComponent<ProductButtonSet2>();
    buttons->ShowProductInfo();
    buttons->ShowProductDetails();
    EXPECT_FALSE(info->gameObject()->activeSelf());
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(detail->TitleLabel->text(), "T2Title"); // the same title on both panels
    EXPECT_EQ(detail->ThirdLabel->text(), "T2Text3");
    buttons->ShowProductInfo();
    EXPECT_TRUE(info->gameObject()->activeSelf());
    EXPECT_FALSE(detail->gameObject()->activeSelf());
}

TEST_F(Menu, DocumentNumbersOfTheButtons) {
    struct Case {
        std::function<void()> press;
        int document;
    };
    auto b0 = make("B0")->AddComponent<ProductButtonSet0>();
    auto b4 = make("B4")->AddComponent<ProductButtonSet4>();
    // The numbers do not follow from product and link by a simple formula, so sample pairs are
    // spelled out, for example product 3 with its second link gives 13 and product 0 with its
    // first link gives 18.
    const Case cases[] = {
        {[&] { b0->OpenProductDocument(); }, 0},
        {[&] { b4->OpenProductDocument(); }, 4},
        {[&] { info->OpenFirstDocument(); }, 6},
        {[&] { info->OpenSecondDocument(); }, 7},
        {[&] { info->OpenThirdDocument(); }, 5},
        {[&] {
             detail->SetProduct(3);
             detail->OpenSecondLink();
         },
         13},
        {[&] {
             detail->SetProduct(0);
             detail->OpenFirstLink();
         },
         18},
        {[&] {
             detail->SetProduct(1);
             detail->OpenThirdLink();
         },
         11},
        {[&] {
             detail->SetProduct(2);
             detail->OpenThirdLink();
         },
         23},
        {[&] {
             detail->SetProduct(4);
             detail->OpenFirstLink();
         },
         15},
    };
    for (const Case& c : cases) {
        // Set to -1 before every press, because 0 is a valid document and the last case's number
        // could otherwise pass for a new one.
        DocumentViewerController::SelectedDocumentIndex = -1;
        c.press();
        EXPECT_EQ(DocumentViewerController::SelectedDocumentIndex, c.document);
    }
    detail->SetProduct(7); // outside 0..4: no label changes, the links do nothing
    // The title is still that of product 4, which the last case above selected.
    EXPECT_EQ(detail->TitleLabel->text(), "T4Title");
    DocumentViewerController::SelectedDocumentIndex = -1;
    detail->OpenFirstLink();
    EXPECT_EQ(DocumentViewerController::SelectedDocumentIndex, -1);
}

TEST_F(Menu, APanelButtonWithoutMenuControllerFailsAlone) {
    MenuController::Instance = {};
    LogCapture log;
    auto b = make("B")->AddComponent<ProductButtonSet0>();
    // Called through the engine, which catches the exception and logs it, so the test can count it
    // and go on.
    Engine::get().invoke(b.get(), [&] { b->ShowProductInfo(); });
    EXPECT_EQ(log.count(LogType::Exception), 1u);
    EXPECT_FALSE(info->gameObject()->activeSelf());
}
