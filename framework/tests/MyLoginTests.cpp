// The login form and its manager: field rules, the remembered credentials in
// the keychain, registration with automatic login, password recovery.
#include "AccessTestSupport.h"

#include "MyLocalizedText.h"
#include "MyLoginManager.h"
#include "MyLoginViewController.h"
#include "MyRegistrationViewController.h"

#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertView.h"
#include "ui/Keyboard.h"
#include "ui/KeyboardFormView.h"
#include "ui/TextField.h"

namespace {

// A manager that refuses every operation with its own error.
class RefusingManager : public MyLoginManager {
public:
    // The completion runs before the call returns and nothing is stored, so the form has to cope
    // with an answer that arrives while its own tap handler is still running.
    void loginWithUsernameWithPasswordWithCompletion(const std::string&, const std::string&,
                                                     const Completion& completion) override {
        completion(refusal());
    }
    void registertWithUsernameWithPasswordWithExtraDataWithCompletion(const std::string&, const std::string&,
                                                                      const ns::Value&,
                                                                      const Completion& completion) override {
        completion(refusal());
    }
    // The text sits under the localized description key, and it is this text that the tests look
    // for in the form's alert.
    static std::shared_ptr<ns::Error> refusal() {
        return ns::Error::errorWithDomainCodeUserInfo("test", 7,
                                                      {{ns::LocalizedDescriptionKey, "Servizio chiuso"}});
    }
};

class LoginTest : public ScreenTest {
protected:
    // The shared manager is made anew in each test's home, and a test's own
    // manager does not outlive it.
    LoginTest() { MyLoginManager::setSharedInstance(nullptr); }
    ~LoginTest() override { MyLoginManager::setSharedInstance(nullptr); }

    // The login form in a navigation controller presented over a root screen.
    void presentLogin() {
        // Each call builds a new root and a new form and replaces the old ones. Calling it twice
        // in a test therefore stands for the next showing, with the fields filled again from what
        // the manager remembers.
        root = std::make_shared<ui::ViewController>();
        showRoot(root);
        login = std::make_shared<MyLoginViewController>();
        root->presentViewControllerAnimatedCompletion(
            ui::NavigationController::initWithRootViewController(login), true, nullptr);
        // The presentation is animated; settling lets it finish, so that the steps that follow
        // find the form in place.
        runner.settle();
    }
    // This looks at the presented navigation controller, not at the form on top of it. It stays
    // true while the registration form is pushed over the login form.
    bool loginShown() { return root->presentedViewController() != nullptr; }
    // The outlets are weak. "?" marks a field that no longer exists, so that it is not mistaken
    // for an empty one.
    std::string field(const std::weak_ptr<ui::TextField>& f) { return f.lock() ? f.lock()->text() : "?"; }
    // Setting the text directly passes by the typing limit, which is how a name of 21 characters
    // can reach the login button in the tests.
    void fill(const std::string& username, const std::string& password) {
        login->usernameField.lock()->setText(username);
        login->passwordField.lock()->setText(password);
    }
    // A file that does not exist reads as an empty string. A test that expects a text to be absent
    // should therefore first show that the file holds something.
    std::string defaultsFile() {
        std::ifstream in(home.path() + "/Library/Preferences/defaults.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<MyLoginViewController> login;
};

} // namespace

TEST(MyLoginViewController, TheLengthRuleCountsWhatTheChangeWouldLeave) {
    // The rule works on the length after the change: length minus range length plus replacement,
    // at most 20. With 20, {5, 2} and 3 that is 20 - 2 + 3 = 21, refused; with 2 it is 20,
    // allowed. A range that ends past the text, such as 4 + 2 = 6 in 5 characters, is refused even
    // though the result would be short.
    struct Case {
        size_t length;
        ui::Range range;
        size_t replacement;
        bool allowed;
    } cases[] = {
        {19, {19, 0}, 1, true},                           // the 20th character
        {20, {20, 0}, 1, false},                          // the 21st
        {17, {17, 0}, 3, true},  {17, {17, 0}, 4, false}, // a paste that would pass 20 is refused whole
        {20, {5, 2}, 2, true},   {20, {5, 2}, 3, false},  // replacing inside
        {20, {0, 20}, 0, true},                           // deleting everything
        {5, {4, 2}, 0, false},                            // a range beyond the text
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyLoginViewController::allowsChange(c.length, c.range, c.replacement), c.allowed)
            << c.length << " [" << c.range.location << "," << c.range.length << "] +" << c.replacement;
}

TEST(MyLocalizedText, FillsOnlyIntegerPlacesAndLeavesOtherTextsAsTheyAre) {
    // Values are taken from the front, so "Solo %d" shows 4 and leaves 20 unused. One directive
    // that is not a plain integer, or one place too many, leaves the whole text as it was,
    // including the valid places beside it.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Da %d a %d caratteri.", "Da 4 a 20 caratteri."},
        {"Da %i a %ld, 100%%", "Da 4 a 20, 100%"},
        {"Nessun segnaposto", "Nessun segnaposto"},
        {"Solo %d", "Solo 4"},
        {"%d %d %d", "%d %d %d"},           // more places than values
        {"Da %@ a %d", "Da %@ a %d"},       // an object directive
        {"%s e %d", "%s e %d"},             // a C string directive
        {"%n%d", "%n%d"},                   // a writing directive
        {"%5d caratteri", "%5d caratteri"}, // a width
        {"fine %", "fine %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyLocalizedText::withIntegers(c.text, {4, 20}), c.shown) << c.text;
}

TEST_F(LoginTest, UserNameAndPasswordNeedFourToTwentyCharactersUserNameFirst) {
    presentLogin();
    // The lengths sit on both sides of each limit: 3 and 4, 20 and 21.
    const std::string four(4, 'u'), twenty(20, 'u'), three(3, 'u'), twentyOne(21, 'u');
    const std::string nameAlert = "Il nome utente deve avere da 4 a 20 caratteri.";
    const std::string passwordAlert = "La password deve avere da 4 a 20 caratteri.";
    // When both fields are wrong, as in three/three, the alert speaks of the user name, which
    // shows that it is checked first. The password rows need a valid name to get past that check.
    struct Case {
        std::string username, password, alert;
    } cases[] = {
        {three, three, nameAlert},    {twentyOne, four, nameAlert},       {"", "", nameAlert},
        {four, three, passwordAlert}, {twenty, twentyOne, passwordAlert},
    };
    for (const auto& c : cases) {
        fill(c.username, c.password);
        ASSERT_TRUE(run("tap ACCEDI"));
        EXPECT_TRUE(shows("alert \"Errore\"")) << c.username << "/" << c.password;
        EXPECT_TRUE(shows(c.alert)) << c.username << "/" << c.password;
        ASSERT_TRUE(run("press Ok"));
        EXPECT_TRUE(loginShown());
    }
    EXPECT_EQ(MyLoginManager::instance()->getUsername(), ""); // nothing stored
    // The longest name and the shortest password are both accepted, so the limits themselves
    // belong to the valid range.
    fill(twenty, four);
    ASSERT_TRUE(run("tap ACCEDI"));
    EXPECT_FALSE(loginShown());
}

TEST_F(LoginTest, TypingStopsAtTwentyCharactersInBothFields) {
    presentLogin();
    for (const char* outlet : {"usernameField", "passwordField"}) {
        ASSERT_TRUE(run(std::string("focus @") + outlet));
        // Typing asks the length rule again for each character, so the first 20 of the 26 letters
        // stay, up to "t", and the rest are dropped.
        ASSERT_TRUE(run("type abcdefghijklmnopqrstuvwxyz"));
    }
    EXPECT_EQ(field(login->usernameField), "abcdefghijklmnopqrst");
    EXPECT_EQ(field(login->passwordField), "abcdefghijklmnopqrst");
    // A paste that would make it longer is refused whole.
    auto username = login->usernameField.lock();
    username->setText("abcdefghijklmnopq");
    // Asking the delegate does not change the field, so both questions start from the same 17
    // characters: 17 + 4 = 21 is refused, 17 + 3 = 20 is allowed.
    EXPECT_FALSE(login->textFieldShouldChangeCharactersInRangeReplacementString(*username, {17, 0}, "rstu"));
    EXPECT_TRUE(login->textFieldShouldChangeCharactersInRangeReplacementString(*username, {17, 0}, "rst"));
}

TEST_F(LoginTest, ALoginKeepsThePasswordInTheKeychainOnlyAndPrefillsTheNextShowing) {
    presentLogin();
    EXPECT_EQ(field(login->usernameField), ""); // nothing remembered yet
    EXPECT_EQ(field(login->passwordField), "");
    const std::string password = "Pw-4-the-Keychain";
    fill("mario.rossi", password);
    ASSERT_TRUE(run("tap ACCEDI"));
    EXPECT_FALSE(loginShown());

    EXPECT_EQ(MyLoginManager::instance()->getPassword(), password);
    // The user name must be found in the defaults file. This also proves that the file was written
    // and read, without which the missing password below would say nothing.
    EXPECT_NE(defaultsFile().find("mario.rossi"), std::string::npos);
    EXPECT_EQ(defaultsFile().find(password), std::string::npos);
    // The search covers the raw bytes of the home and then of the key folder, so the password must
    // not appear in clear in the keychain's own files either.
    EXPECT_EQ(allBytesUnder(home.path()).find(password), std::string::npos);
    EXPECT_EQ(allBytesUnder(keys()).find(password), std::string::npos);

    // A restart: a new form reads both back.
    ns::UserDefaults::resetStandardUserDefaults();
    presentLogin();
    EXPECT_EQ(field(login->usernameField), "mario.rossi");
    EXPECT_EQ(field(login->passwordField), password);
}

TEST_F(LoginTest, ADamagedKeyFileIsNamedInTheLogAndTheFormSaysThePasswordWasNotKept) {
    presentLogin();
    fill("mario.rossi", "first-password");
    ASSERT_TRUE(run("tap ACCEDI"));
    // The first login must succeed, because keeping its password is what creates the key file
    // damaged below.
    ASSERT_FALSE(loginShown());
    EXPECT_FALSE(shows("non è stata memorizzata")) << "a kept password says nothing";
    std::string keyFile;
    for (const auto& entry : std::filesystem::directory_iterator(keys()))
        if (entry.path().extension() == ".key")
            keyFile = entry.path().string();
    ASSERT_FALSE(keyFile.empty());
    // The stream is a temporary and closes at the end of this statement, so the damaged bytes are
    // on disk before the next login needs the key.
    std::ofstream(keyFile, std::ios::binary | std::ios::trunc) << "short";

    // The capture begins after the first login, so the messages checked below come from the
    // attempt with the damaged key.
    ns::LogCapture log(true);
    presentLogin();
    fill("mario.rossi", "second-password");
    ASSERT_TRUE(run("tap ACCEDI"));
    // Keeping the password is a separate step from logging in: its failure gives a notice and log
    // lines but must not hold the user at the form.
    EXPECT_FALSE(loginShown()) << "the login itself succeeds";
    EXPECT_TRUE(shows("Accesso eseguito, ma la password non è stata memorizzata"));
    EXPECT_TRUE(log.contains("Keychain: the key file " + keyFile + " is damaged"));
    EXPECT_TRUE(log.contains("it is kept"));
    EXPECT_TRUE(log.contains("restored"));
    // The damaged file must keep its bytes. The log tells the user that it is kept and speaks of
    // restoring it, which would be untrue if a new key were written over it.
    std::ifstream in(keyFile, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "short") << "the damaged key stays";
}

TEST_F(LoginTest, TheReturnKeyInThePasswordFieldLogsIn) {
    presentLogin();
    fill("mario.rossi", "secret-pw");
    ASSERT_TRUE(run("focus @usernameField"));
    // The doubled backslash passes the two characters \n to the script, whose type step turns them
    // into the return key.
    ASSERT_TRUE(run("type \\n"));
    EXPECT_TRUE(loginShown()) << "from the user name the keyboard only moves on";
    EXPECT_TRUE(login->passwordField.lock()->isFirstResponder());
    // The same key acts by field: in the user name it moves the focus to the password, and there
    // it submits the form as the button does.
    ASSERT_TRUE(run("type \\n"));
    EXPECT_FALSE(loginShown());
    EXPECT_EQ(MyLoginManager::instance()->getPassword(), "secret-pw");
}

TEST_F(LoginTest, TheFormHidesTheNavigationBarWhileItIsShown) {
    presentLogin();
    // Both forms share this navigation controller, so the bar's state has to be set whenever the
    // login form appears or leaves. Hiding it once at creation would leave it visible after the
    // way back.
    auto navigation = login->navigationController();
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_TRUE(run("tap Registrati"));
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the registration form has its bar";
    ASSERT_TRUE(run("back"));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(LoginTest, APasswordLeftInTheDefaultsMovesIntoTheKeychainAndLeavesTheFile) {
    // The fixture has cleared the shared manager, so these values are in place before the first
    // instance() call below creates one. The manager meets them as it would meet defaults written
    // earlier.
    auto& defaults = ns::UserDefaults::standardUserDefaults();
    defaults.setObjectForKey(std::string("old-clear-password"), "KEY_LOGIN_PASSWORD");
    defaults.setObjectForKey(std::string("anna"), "KEY_LOGIN_USERNAME");
    defaults.synchronize();
    // The clear password must really be in the file first; otherwise its absence at the end would
    // prove no move.
    ASSERT_NE(defaultsFile().find("old-clear-password"), std::string::npos);

    EXPECT_EQ(MyLoginManager::instance()->getPassword(), "old-clear-password");
    EXPECT_EQ(MyLoginManager::instance()->getUsername(), "anna");
    EXPECT_EQ(defaultsFile().find("old-clear-password"), std::string::npos);
    // The key has to go as well as the value, so that a later start finds nothing left to move.
    EXPECT_EQ(defaultsFile().find("KEY_LOGIN_PASSWORD"), std::string::npos);
    EXPECT_EQ(allBytesUnder(home.path()).find("old-clear-password"), std::string::npos);
}

TEST_F(LoginTest, RegistrationLogsInWithThePlaceholderAndTheNextShowingHoldsIt) {
    presentLogin();
    ASSERT_TRUE(run("tap Registrati"));
    EXPECT_TRUE(shows("Registrazione"));
    // The name typed here does not become the user name. Registration uses what
    // registrationPlaceholder() returns for both credentials, and those four characters just meet
    // the form's lower limit.
    ASSERT_TRUE(run("tap @nameTextField"));
    ASSERT_TRUE(run("type Mario"));
    ASSERT_TRUE(run("tap REGISTRATI"));
    EXPECT_FALSE(loginShown());
    EXPECT_EQ(MyRegistrationViewController::registrationPlaceholder(), "qzvb");
    EXPECT_EQ(MyLoginManager::instance()->getUsername(), "qzvb");
    EXPECT_EQ(MyLoginManager::instance()->getPassword(), "qzvb");
    presentLogin();
    EXPECT_EQ(field(login->usernameField), "qzvb");
    EXPECT_EQ(field(login->passwordField), "qzvb");
}

TEST_F(LoginTest, TheBackWayFromRegistrationAndEmptiedFields) {
    presentLogin();
    ASSERT_TRUE(run("tap Registrati"));
    ASSERT_TRUE(run("tap @cityTextField"));
    ASSERT_TRUE(run("type Roma"));
    // The labels differ by case: "Accedi" is the way back on the registration form, while "ACCEDI"
    // is the button of the login form and shows that the way back was taken.
    ASSERT_TRUE(run("tap Accedi"));
    EXPECT_TRUE(shows("ACCEDI"));
    ASSERT_TRUE(run("tap Registrati"));
    // The city typed before is gone because each visit pushes a newly made form; the old one is
    // not kept for reuse.
    EXPECT_FALSE(shows("Roma")); // a new form, fields empty
    EXPECT_TRUE(loginShown());
}

TEST_F(LoginTest, ARefusedRegistrationShowsTheErrorAndLogsNobodyIn) {
    presentLogin();
    // The manager is exchanged after the form is on screen. This works because the forms ask for
    // the shared instance when they act and do not hold on to the one they met first.
    MyLoginManager::setSharedInstance(std::make_shared<RefusingManager>());
    ASSERT_TRUE(run("tap Registrati"));
    ASSERT_TRUE(run("tap REGISTRATI"));
    EXPECT_TRUE(shows("Servizio chiuso"));
    ASSERT_TRUE(run("press Ok"));
    EXPECT_TRUE(shows("REGISTRATI")); // still on the registration form
    // A successful registration would have logged in and closed the whole presentation. With the
    // error, the user stays where the data can be sent again.
    EXPECT_TRUE(loginShown());
    EXPECT_EQ(field(login->usernameField), "");
}

TEST_F(LoginTest, ARefusedLoginHidesTheOverlayAndShowsTheError) {
    presentLogin();
    MyLoginManager::setSharedInstance(std::make_shared<RefusingManager>());
    fill("mario", "secret");
    ASSERT_TRUE(run("tap ACCEDI"));
    EXPECT_TRUE(shows("Servizio chiuso"));
    ASSERT_TRUE(run("press Ok"));
    // The overlay may take a moment to fade, so a second passes before the test checks that it is
    // gone. An overlay left behind would cover the form and block another try.
    ASSERT_TRUE(run("wait 1"));
    EXPECT_FALSE(shows("Accesso in corso"));
    EXPECT_TRUE(loginShown());
}

TEST_F(LoginTest, RecoveryChecksTheAddressAndSaysItIsNotAvailableHere) {
    presentLogin();
    // Both outcomes use the same alert title, so the message is what tells them apart. "a@b"
    // passes the address check, while "@b" has nothing before the sign and "abc" has no sign at
    // all.
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"a@b", "Il recupero della password non è disponibile in questa applicazione."},
        {"mario@example.it", "Il recupero della password non è disponibile in questa applicazione."},
        {"@b", "L'indirizzo e-mail non è valido."},
        {"abc", "L'indirizzo e-mail non è valido."},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(run("tap Password dimenticata?"));
        // The address field belongs to the alert and is no outlet of the form, so the test reaches
        // it through the window's topmost alert.
        auto alert = std::dynamic_pointer_cast<ui::AlertView>(window->topAlertView());
        ASSERT_TRUE(alert);
        alert->textFieldAtIndex(0)->setText(c.typed);
        ASSERT_TRUE(run("press Recupera"));
        EXPECT_TRUE(shows(c.message)) << c.typed;
        EXPECT_TRUE(shows("alert \"Errore\"")) << c.typed;
        ASSERT_TRUE(run("press Ok"));
    }
    // Cancelling does nothing.
    ASSERT_TRUE(run("tap Password dimenticata?"));
    ASSERT_TRUE(run("press Annulla"));
    // No second alert may follow: cancelling must skip the address check, which would complain
    // about the empty field.
    EXPECT_FALSE(window->topAlertView());
}

TEST_F(LoginTest, TheFormMovesWithTheKeyboardOverAThirdOfASecondAndForgetsAScreenThatIsGone) {
    presentLogin();
    // The image serves as a marker: it lies directly in the form view, so its position shows how
    // far the form's contents have moved.
    auto image = login->chatImageView.lock();
    ASSERT_TRUE(image);
    auto form = std::dynamic_pointer_cast<ui::KeyboardFormView>(image->superview());
    ASSERT_TRUE(form);
    double restY = image->frame().minY();

    login->usernameField.lock()->becomeFirstResponder();
    // The end time must be read before settle(), while the animation is still pending; its
    // distance from now is the duration, 0.3 seconds.
    EXPECT_NEAR(ui::View::animationsEndTime() - ns::Clock::now(), 0.3, 1e-6);
    runner.settle();
    EXPECT_GT(form->keyboardOffset(), 0);
    // The offset is taken away from the resting position, since a smaller y lies higher on the
    // screen.
    EXPECT_DOUBLE_EQ(image->frame().minY(), restY - form->keyboardOffset());
    // The form's lower edge is above the keyboard now.
    EXPECT_LE(form->convertRectToView(image->frame(), nullptr).minY(), ui::Keyboard::frame().minY());

    ASSERT_TRUE(run("tap ACCEDI")); // too short: an alert; the fields give up the keyboard
    ASSERT_TRUE(run("press Ok"));
    login->viewTapped();
    runner.settle();
    // With no field holding the keyboard, the offset returns to exactly 0 and the image to its
    // first position, so repeated showings do not add up.
    EXPECT_EQ(form->keyboardOffset(), 0);
    EXPECT_DOUBLE_EQ(image->frame().minY(), restY);

    // Once the screen is gone, keyboard events reach nothing of it.
    std::weak_ptr<MyLoginViewController> gone = login;
    root->dismissViewControllerAnimatedCompletion(false, nullptr);
    runner.settle();
    login.reset();
    EXPECT_TRUE(gone.expired());
    // The event is posted after the form is destroyed. An observer still registered for it would
    // run here on an object that no longer exists.
    ns::NotificationCenter::defaultCenter().postNotificationNameObject(ui::KeyboardWillShowNotification,
                                                                       nullptr);
}
