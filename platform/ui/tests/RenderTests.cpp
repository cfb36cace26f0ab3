/*
 * Draws a window to an image and to a text listing, and checks both against views placed at known
 * positions. The fixture puts a screen of labels, a button and a field into a navigation
 * controller with an opaque red bar and shows it before each test. One test samples single pixels,
 * counts dark ones, then writes a PNG and loads it back. The other compares the whole listing,
 * before and after another screen is pushed.
 */
#include "UiTestSupport.h"

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScreenDescription.h"
#include "ui/ScreenRenderer.h"
#include "ui/TextField.h"

#include <filesystem>

using namespace uitest;

namespace {

class SmallScreen : public ui::ViewController {
public:
    void viewDidLoad() override {
        auto label = std::make_shared<ui::Label>(ui::Rect(20, 20, 335, 40));
        label->setText("Hello world");
        label->setFont(ui::Font::boldSystemFontOfSize(28));
        view()->addSubview(label);
        auto small = std::make_shared<ui::Label>(ui::Rect(20, 70, 100, 30));
        small->setText("A text far too long for its narrow label");
        small->setAdjustsFontSizeToFitWidth(true);
        small->setMinimumScaleFactor(0.3);
        view()->addSubview(small);
        // Kept so that the pixel test can ask which font size the label ended up with.
        shrunk = small;
        auto button = std::make_shared<ui::Button>(ui::Rect(20, 120, 150, 44));
        button->setTitleForState("Start", ui::ControlState::Normal);
        button->setBackgroundColor(ui::Color::blueColor());
        button->layer()->setCornerRadius(5);
        button->setOutletName("startButton");
        view()->addSubview(button);
        auto field = std::make_shared<ui::TextField>(ui::Rect(20, 180, 200, 40));
        field->setPlaceholder("Password");
        view()->addSubview(field);
        auto hidden = std::make_shared<ui::Label>(ui::Rect(20, 240, 100, 30));
        hidden->setText("Invisible");
        hidden->setHidden(true);
        view()->addSubview(hidden);
        navigationItem()->setTitle("MIRADUNE");
        navigationItem()->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
            "CONFRONTO", ui::BarButtonItemStyle::Plain, sharedAs<SmallScreen>(), &SmallScreen::noop));
    }
    void noop() {}
    std::shared_ptr<ui::Label> shrunk;
};

class Rendering : public UiTest {
protected:
    std::shared_ptr<SmallScreen> screen = std::make_shared<SmallScreen>();
    // Members are initialised in the order they are declared, so screen has to stay above nav,
    // which takes it as its root.
    std::shared_ptr<ui::NavigationController> nav =
        ui::NavigationController::initWithRootViewController(screen);
    void SetUp() override {
        nav->navigationBar()->setBarTintColor(ui::Color::redColor());
        nav->navigationBar()->setTranslucent(false);
        show(nav);
    }
};

// Counts the pixels whose red, green and blue are all below 100, so dark letters count while white
// ground and the pure blue button, with its 255, do not. The right and bottom edges are excluded,
// and fractions of a point are cut off.
int darkPixels(const ui::Image& image, ui::Rect r) {
    int n = 0;
    for (int y = int(r.minY()); y < int(r.maxY()); ++y)
        for (int x = int(r.minX()); x < int(r.maxX()); ++x) {
            auto p = image.pixelAt(x, y);
            if (p.r < 100 && p.g < 100 && p.b < 100)
                ++n;
        }
    return n;
}

} // namespace

TEST_F(Rendering, TheWindowDrawsBarContentAndTextAtTheDeviceSize) {
    auto image = ui::ScreenRenderer::renderWindow(*window);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (ui::Size{375, 667}));
    EXPECT_EQ(image->pixelAt(5, 5), (ui::PixelRGBA{255, 0, 0, 255}))
        << "the bar runs up under the status bar";
    EXPECT_EQ(image->pixelAt(5, 40), (ui::PixelRGBA{255, 0, 0, 255}));
    EXPECT_EQ(image->pixelAt(5, 300), (ui::PixelRGBA{255, 255, 255, 255}));
    // Content sits below the bar: the label at y 20 in the screen is at 84 in the window.
    EXPECT_GT(darkPixels(*image, ui::Rect(20, 84, 335, 40)), 150) << "the big label's letters";
    // The strip also covers the place of the hidden label, 240 + 64 = 304, so a count of 0 shows
    // that it was not drawn.
    EXPECT_EQ(darkPixels(*image, ui::Rect(20, 300, 335, 40)), 0);
    // The button starts at 120 + 64 = 184, so this point is 20 below its top and 10 in from its
    // left edge, clear of the corner radius of 5.
    EXPECT_EQ(image->pixelAt(30, 204), (ui::PixelRGBA{0, 0, 255, 255})) << "the button's background";
    EXPECT_LT(screen->shrunk->displayedFontSize(), 17) << "fit to width shrinks the text";
    EXPECT_GE(screen->shrunk->displayedFontSize(), 17 * 0.3);

    std::string path = PROJECT_BINARY_DIR "/ui-render-sample.png";
    ASSERT_TRUE(ui::ScreenRenderer::writePNG(*window, path));
    auto file = ui::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), (ui::Size{375, 667}));
}

TEST_F(Rendering, TheTextDescriptionListsVisibleElementsInScreenOrder) {
    EXPECT_EQ(ui::ScreenDescription::describe(*window), "title \"MIRADUNE\"\n"
                                                        "bar-button \"CONFRONTO\"\n"
                                                        "label \"Hello world\"\n"
                                                        "label \"A text far too long for its narrow label\"\n"
                                                        "button \"Start\" @startButton\n"
                                                        "field \"\" (placeholder \"Password\")\n");
    // The pushed controller has no title and no views added, so once the push has settled the
    // listing holds just the way back, named after the screen underneath.
    nav->pushViewControllerAnimated(std::make_shared<ui::ViewController>(), true);
    settle();
    EXPECT_EQ(ui::ScreenDescription::describe(*window), "back \"MIRADUNE\"\n");
}
