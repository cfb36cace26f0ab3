/*
 * Drives action sheets and alert views on a test window and checks button order, what the delegate
 * hears and when a panel goes away. Apart from the index test, which only builds sheets, each test
 * shows a panel, calls settle() before looking at the window, then uses press(), which finds a
 * button in the screen description and taps it through the window's touch delivery. The clicks end
 * up in the fixture's Listener, which the tests read afterwards.
 */
#include "UiTestSupport.h"

#include "ui/ActionSheet.h"
#include "ui/AlertView.h"
#include "ui/ScreenDescription.h"

using namespace uitest;

namespace {

// Serves as delegate for both kinds of panel. Both callbacks append to the same list, so the tag
// is what tells the panels apart.
class Listener : public ui::Responder, public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
public:
    std::vector<std::pair<long, long>> clicks; // (tag, index)
    void alertViewClickedButtonAtIndex(ui::AlertView& a, long i) override { clicks.emplace_back(a.tag(), i); }
    void actionSheetClickedButtonAtIndex(ui::ActionSheet& s, long i) override {
        clicks.emplace_back(s.tag(), i);
    }
};

class Alerts : public UiTest {
protected:
    // GoogleTest builds a new fixture for each test, so the list of clicks starts empty every
    // time.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>();
    void SetUp() override { show(screen); }

    // Presses the button of the panel on top as a finger does.
    void press(const std::string& title) {
        // The suffix test accepts both "alert-button" and "sheet-button", while onAlert leaves out
        // a button of the screen below that has the same title.
        for (auto& e : ui::ScreenDescription::elements(*window))
            if (e.onAlert && e.text == title && e.kind.ends_with("-button")) {
                // The tap may close the panel, so the walk stops at the first match instead of
                // going on through a description that no longer fits the window.
                window->tapAt(ui::Point{e.frame.midX(), e.frame.midY()});
                return;
            }
        // FAIL() leaves only this helper, not the calling test, so the caller's next checks still
        // run.
        FAIL() << "no button " << title;
    }
};

} // namespace

TEST_F(Alerts, SheetButtonsAreIndexedDestructiveFirstThenOthersThenCancel) {
    struct Case {
        std::optional<std::string> cancel, destructive;
        std::vector<std::string> others;
        std::vector<std::string> expected;
        // An index of -1 means the sheet has no such button.
        long cancelIndex, destructiveIndex, firstOther;
    };
    // In the second row CHIUDI takes 0, A and B take 1 and 2, and Annulla comes last at 3, so the
    // first other button is 1. Without a destructive title, as in the third row, the others start
    // at 0.
    std::vector<Case> cases{
        {"Annulla", "CHIUDI", {}, {"CHIUDI", "Annulla"}, 1, 0, -1},
        {"Annulla", "CHIUDI", {"A", "B"}, {"CHIUDI", "A", "B", "Annulla"}, 3, 0, 1},
        {"Annulla", std::nullopt, {"A"}, {"A", "Annulla"}, 1, -1, 0},
        {std::nullopt, "Delete", {"A"}, {"Delete", "A"}, -1, 0, 1},
    };
    for (auto& c : cases) {
        auto sheet =
            ui::ActionSheet::initWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
                "Title", listener, c.cancel, c.destructive, c.others);
        // Stops the test on a wrong count, so the loop below does not ask for titles at indexes
        // the sheet lacks.
        ASSERT_EQ(sheet->numberOfButtons(), long(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(sheet->buttonTitleAtIndex(long(i)), c.expected[i]);
        EXPECT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
        EXPECT_EQ(sheet->destructiveButtonIndex(), c.destructiveIndex);
        EXPECT_EQ(sheet->firstOtherButtonIndex(), c.firstOther);
    }
}

TEST_F(Alerts, PressingASheetButtonTellsTheDelegateItsIndexAndCloses) {
    auto sheet =
        ui::ActionSheet::initWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
            "Se chiudi la lista verrà resettata", listener, "Annulla", "CHIUDI");
    sheet->setTag(2);
    sheet->showInView(screen->view());
    settle();
    EXPECT_EQ(window->topAlertView(), sheet);
    std::string text = ui::ScreenDescription::describe(*window);
    // One search for the three lines together also checks their order and that nothing stands
    // between them.
    EXPECT_NE(text.find("sheet \"Se chiudi la lista verrà resettata\"\nsheet-button \"CHIUDI\"\nsheet-button "
                        "\"Annulla\""),
              std::string::npos)
        << text;
    press("Annulla");
    ASSERT_EQ(listener->clicks.size(), 1u);
    // Tag 2 was set above; the index is 1 because CHIUDI holds 0 and the cancel button follows it.
    EXPECT_EQ(listener->clicks[0], (std::pair<long, long>{2, 1}));
    // There is no settle() after the press, so the panel must already be gone when the tap
    // returns.
    EXPECT_FALSE(window->topAlertView());
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(Alerts, AlertButtonsPutCancelFirstAndATextInputAlertTakesTheKeyboard) {
    auto alert = ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        "Recupero", "Scrivi la tua e-mail", listener, "Annulla", {"Recupera"});
    alert->setTag(1);
    alert->setAlertViewStyle(ui::AlertViewStyle::PlainTextInput);
    alert->show();
    settle();
    // Unlike a sheet, where cancel comes last, an alert has cancel at 0 and the others from 1, so
    // Recupera reports 1 below.
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    auto field = alert->textFieldAtIndex(0);
    ASSERT_TRUE(field);
    // Nothing in the test asks for focus, so showing the alert must have given it to the field.
    EXPECT_TRUE(field->isFirstResponder());
    field->insertText("a@b.it");
    press("Recupera");
    ASSERT_EQ(listener->clicks.size(), 1u);
    EXPECT_EQ(listener->clicks[0], (std::pair<long, long>{1, 1}));
    EXPECT_EQ(field->text(), "a@b.it");
    // Closing the alert must also release the keyboard, though nothing here tells the field to
    // resign.
    EXPECT_FALSE(window->firstResponder());
}

TEST_F(Alerts, AnAlertWithoutDelegateShowsItsTextsAndGoesAwayOnOk) {
    // The empty braces pass no delegate, so a press has nobody to tell and must still close the
    // alert.
    auto alert = ui::AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        "Errore", "Password errata", {}, "Ok");
    alert->show();
    settle();
    std::string text = ui::ScreenDescription::describe(*window);
    EXPECT_NE(text.find("alert \"Errore\"\nmessage \"Password errata\"\nalert-button \"Ok\"\n"),
              std::string::npos)
        << text;
    // Touches outside the box do not reach the screen below and keep the alert.
    window->tapAt(ui::Point{5, 600});
    EXPECT_TRUE(window->topAlertView());
    press("Ok");
    EXPECT_FALSE(window->topAlertView());
}
