// The mail composer (results, the written message, availability) and the
// alert controller with block actions.
#include "UiTestSupport.h"

#include "foundation/Sandbox.h"
#include "ui/AlertController.h"
#include "ui/AlertView.h"
#include "ui/MailComposeViewController.h"
#include "ui/ScreenDescription.h"
#include "ui/TextField.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace uitest;

namespace {

// Plays the screen that presents the composer and the delegate that hears how it ended. The
// delegate is the one that closes the composer, so without the dismissal below the composer would
// stay presented.
class Recorder : public ui::ViewController, public ui::MailComposeViewControllerDelegate {
public:
    // Both vectors get one entry per finished composer, so equal indexes, and both back() values,
    // describe the same one.
    std::vector<ui::MailComposeResult> results;
    std::vector<bool> errors;
    void mailComposeControllerDidFinishWithResultError(ui::MailComposeViewController& controller,
                                                       ui::MailComposeResult result,
                                                       const std::shared_ptr<ns::Error>& error) override {
        results.push_back(result);
        errors.push_back(error != nullptr);
        controller.dismissViewControllerAnimatedCompletion(true, nullptr);
    }
};

// Each test gets its own temporary home folder, set as the sandbox home before the screen is
// shown, so files written by one test are not counted by another.
class MailAndSheets : public UiTest {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mail-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and home may be
        // copied from it only after the call has succeeded.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ns::Sandbox::setHome(home);
        show(screen);
    }
    void TearDown() override {
        // The availability is a static setting that outlives the fixture. Without this reset, a
        // test that stops early in the Failing case would pass that setting on to the next test.
        ui::MailComposeViewController::setAvailability(std::nullopt);
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(home, ec);
    }
    // Returns with the composer already on screen. Tests set the recipients afterwards, on the
    // open composer, and then press its buttons.
    std::shared_ptr<ui::MailComposeViewController> present(const std::string& subject,
                                                           const std::string& body) {
        auto mail = ui::MailComposeViewController::make();
        mail->setMailComposeDelegate(screen);
        mail->setSubject(subject);
        mail->setMessageBodyIsHTML(body, false);
        screen->presentViewControllerAnimatedCompletion(mail, true, nullptr);
        settle();
        return mail;
    }
    // Finds the first element with exactly this title that is some kind of button and taps its
    // centre, so the tap takes the window's own touch path instead of calling the action directly.
    // The kind test keeps a label with the same text from being tapped.
    void press(const std::string& title) {
        for (auto& e : ui::ScreenDescription::elements(*window))
            if (e.text == title && (e.kind == "bar-button" || e.kind.ends_with("-button"))) {
                window->tapAt(ui::Point{e.frame.midX(), e.frame.midY()});
                settle();
                // One tap per call: the list was made before the tap, and the screen may have
                // changed since.
                return;
            }
        // FAIL needs a function returning void and leaves only press(). The calling test goes on,
        // so its own checks must cope with a button that was not pressed.
        FAIL() << "no button " << title << "\n" << ui::ScreenDescription::describe(*window);
    }
    // The titles of the sheet's buttons, top to bottom.
    std::vector<std::string> sheetButtons() {
        std::vector<std::string> shown;
        for (auto& e : ui::ScreenDescription::elements(*window))
            if (e.kind == "sheet-button")
                shown.push_back(e.text);
        return shown;
    }
    std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> found;
        std::error_code ec;
        // With ec, a folder that does not exist yields an empty list instead of an exception, so
        // "nothing written yet" counts as 0. The iteration order is unspecified: check that there
        // is exactly one file before using index 0.
        for (const auto& entry : std::filesystem::directory_iterator(home + "/Library/Mail/" + folder, ec))
            found.push_back(entry.path().string());
        return found;
    }

    std::string home;
    std::shared_ptr<Recorder> screen = std::make_shared<Recorder>();
};

} // namespace

TEST_F(MailAndSheets, EachButtonGivesItsResultAndOnlySendingWritesToTheOutbox) {
    struct Case {
        std::optional<ui::MailAvailability> setting;
        std::vector<std::string> buttons;
        ui::MailComposeResult result;
        bool error;
        // Running totals, not the files of one case: all cases share one home folder.
        size_t outbox, drafts;
    };
    // The order of the rows matters. The second saves a draft, so drafts is 1 from there on. The
    // third fails and adds no file, leaving 0 and 1. The fourth sends, giving 1 and 1. A row put
    // in between has to carry the totals on.
    const Case cases[] = {
        {std::nullopt, {"Annulla", "Elimina bozza"}, ui::MailComposeResult::Cancelled, false, 0, 0},
        {std::nullopt, {"Annulla", "Salva bozza"}, ui::MailComposeResult::Saved, false, 0, 1},
        {ui::MailAvailability::Failing, {"Invia"}, ui::MailComposeResult::Failed, true, 0, 1},
        {std::nullopt, {"Invia"}, ui::MailComposeResult::Sent, false, 1, 1},
    };
    for (const auto& c : cases) {
        ui::MailComposeViewController::setAvailability(c.setting);
        present("Oggetto", "Corpo")->setToRecipients({"a@example.test"});
        // Buttons are pressed in sequence: "Annulla" comes first and the choice about the draft
        // second, while "Invia" finishes by itself.
        for (const auto& button : c.buttons)
            press(button);
        // Stops here if nothing was reported, because back() on an empty vector is undefined.
        ASSERT_FALSE(screen->results.empty());
        EXPECT_EQ(screen->results.back(), c.result);
        EXPECT_EQ(screen->errors.back(), c.error);
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_EQ(files("Outbox").size(), c.outbox);
        EXPECT_EQ(files("Drafts").size(), c.drafts);
    }
    // Four cases, four entries: a composer that reported twice would show up here.
    EXPECT_EQ(screen->results.size(), 4u);

    ui::MailComposeViewController::setAvailability(ui::MailAvailability::Unavailable);
    EXPECT_FALSE(ui::MailComposeViewController::canSendMail());
    ui::MailComposeViewController::setAvailability(std::nullopt);
    EXPECT_TRUE(ui::MailComposeViewController::canSendMail());
}

TEST_F(MailAndSheets, AMessageThatCannotBeWrittenIsAFailureWithAnError) {
    // A file where the mail folders go: neither the outbox nor the drafts can be made.
    std::filesystem::create_directories(home + "/Library");
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // the first composer opens. Only the parent folder is created above, as the name "Mail" must
    // be free for the file.
    std::ofstream(home + "/Library/Mail") << "not a folder";
    // Both ways of writing are tried, sending and saving a draft. The second must report Failed as
    // well, not Saved.
    for (const std::vector<std::string>& buttons :
         {std::vector<std::string>{"Invia"}, std::vector<std::string>{"Annulla", "Salva bozza"}}) {
        present("Oggetto", "Corpo")->setToRecipients({"a@example.test"});
        for (const auto& button : buttons)
            press(button);
        ASSERT_FALSE(screen->results.empty()) << buttons.back();
        EXPECT_EQ(screen->results.back(), ui::MailComposeResult::Failed) << buttons.back();
        EXPECT_TRUE(screen->errors.back()) << buttons.back();
        EXPECT_FALSE(screen->presentedViewController());
    }
    EXPECT_EQ(screen->results.size(), 2u);
}

TEST_F(MailAndSheets, TheMessageIsAStandardOneWithHeadersOnOneLine) {
    // The subject holds a line break followed by what looks like a header, and the body mixes \n
    // with \r\n, to check both kinds of line handling in one message.
    auto mail = present("Listino:\r\nBcc: spia@example.test", "riga uno\nriga due\r\nfine");
    mail->setToRecipients({"a@example.test", "b@example.test\nX-Injected: 1"});
    std::string text = mail->messageText("Thu, 31 Dec 2026 12:00:00 +0000", "id@localhost");
    // The leading \n is what matters: the words may remain inside the subject's value but must not
    // begin a line, where they would be read as a header of their own.
    EXPECT_EQ(text.find("\nBcc:"), std::string::npos);
    EXPECT_EQ(text.find("\nX-Injected"), std::string::npos);
    // Each CR and each LF becomes one space, so the \r\n in the subject leaves two spaces and the
    // single \n in the second recipient leaves one.
    EXPECT_NE(text.find("Subject: Listino:  Bcc: spia@example.test\r\n"), std::string::npos);
    EXPECT_NE(text.find("To: a@example.test, b@example.test X-Injected: 1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Date: Thu, 31 Dec 2026 12:00:00 +0000\r\n"), std::string::npos);
    EXPECT_NE(text.find("Message-ID: <id@localhost>\r\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Type: text/plain; charset=UTF-8\r\n"), std::string::npos);
    // The empty line ends the headers. In the body a bare \n becomes \r\n, an existing \r\n is not
    // doubled, and the last line gets an ending although the text had none.
    EXPECT_NE(text.find("\r\n\r\nriga uno\r\nriga due\r\nfine\r\n"), std::string::npos);
    // A subject beyond ASCII is an encoded word.
    mail->setSubject("Più");
    text = mail->messageText("d", "i");
    EXPECT_NE(text.find("Subject: =?UTF-8?B?UGnDuQ==?=\r\n"), std::string::npos);

    // The recipients typed into the field are the message's.
    mail->setToRecipients({});
    // Relies on the recipient field being the second subview of the composer's top screen. If that
    // layout changes, the cast gives null or another field, and this index has to follow.
    auto field = std::dynamic_pointer_cast<ui::TextField>(mail->topViewController()->view()->subviews()[1]);
    ASSERT_TRUE(field);
    field->setText("uno@example.test; due@example.test");
    // The typed text is split at the semicolon and the space after it is dropped.
    EXPECT_EQ(mail->toRecipients(), (std::vector<std::string>{"uno@example.test", "due@example.test"}));
    press("Invia");
    ASSERT_EQ(files("Outbox").size(), 1u);
    // Binary mode keeps the \r\n endings as written, which the search below depends on.
    std::ifstream in(files("Outbox")[0], std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("To: uno@example.test, due@example.test\r\n"), std::string::npos);
    // rfind with position 0 can match only at the start, so this says that the file begins with
    // the From header.
    EXPECT_EQ(written.rfind("From: ", 0), 0u);
}

TEST_F(MailAndSheets, ASheetShowsItsActionsCancelLastAndRunsTheChosenOneAfterClosing) {
    std::vector<std::string> ran;
    auto sheet = ui::AlertController::alertControllerWithTitleMessagePreferredStyle(
        "", "", ui::AlertControllerStyle::ActionSheet);
    // Added first on purpose: the order expected below shows that a cancel action is moved to the
    // end.
    sheet->addAction(ui::AlertAction::actionWithTitleStyleHandler(
        "Annulla", ui::AlertActionStyle::Cancel, [&](ui::AlertAction&) { ran.push_back("cancel"); }));
    sheet->addAction(ui::AlertAction::actionWithTitleStyleHandler(
        "Primo", ui::AlertActionStyle::Default,
        [&, weak = std::weak_ptr<Recorder>(screen)](ui::AlertAction&) {
            // The sheet is gone when the handler runs: the screen may present again.
            if (auto s = weak.lock())
                ran.push_back(s->presentedViewController() ? "first, sheet still up" : "first");
        }));
    sheet->addAction(
        ui::AlertAction::actionWithTitleStyleHandler("Secondo", ui::AlertActionStyle::Default, nullptr));
    // The order is checked twice, on the controller before it is presented and then on the buttons
    // really shown in the window.
    EXPECT_EQ(sheet->displayedTitles(), (std::vector<std::string>{"Primo", "Secondo", "Annulla"}));
    screen->presentViewControllerAnimatedCompletion(sheet, true, nullptr);
    settle();
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"Primo", "Secondo", "Annulla"}));
    press("Primo");
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_EQ(window->topAlertView(), nullptr);
}

TEST_F(MailAndSheets, OnlyTheFirstCancelActionMovesLastOnTheControllerAndItsPanel) {
    auto sheet = ui::AlertController::alertControllerWithTitleMessagePreferredStyle(
        "", "", ui::AlertControllerStyle::ActionSheet);
    for (auto [title, style] : {std::pair{"Chiudi", ui::AlertActionStyle::Cancel},
                                {"Uno", ui::AlertActionStyle::Default},
                                {"Annulla", ui::AlertActionStyle::Cancel},
                                {"Elimina", ui::AlertActionStyle::Destructive}})
        sheet->addAction(ui::AlertAction::actionWithTitleStyleHandler(title, style, nullptr));
    // "Chiudi" is the first cancel action added, so it goes from first to last. "Annulla" is a
    // cancel action too but keeps its place between "Uno" and "Elimina".
    const std::vector<std::string> order{"Uno", "Annulla", "Elimina", "Chiudi"};
    EXPECT_EQ(sheet->displayedTitles(), order);
    screen->presentViewControllerAnimatedCompletion(sheet, true, nullptr);
    settle();
    EXPECT_EQ(sheetButtons(), order);
}

TEST_F(MailAndSheets, RecipientsAreWrittenAsTheStandardsAllowOrRefused) {
    struct Case {
        const char* typed;
        // The address as it goes into the message, or nullopt when the typed text is refused.
        std::optional<std::string> written;
    };
    // Blanks around an address are trimmed, blanks inside it refuse it. The last two rows hold
    // bytes that are not valid UTF-8, one in the local part and one in the domain. In a new row
    // like these, the character after a \x escape must not be a hex digit, or it becomes part of
    // the escape.
    const Case cases[] = {
        {"medico@ospedale.example", "medico@ospedale.example"},
        {"  a.b+c@x-y.example\t", "a.b+c@x-y.example"},
        {"o'neil_{x}@h.example", "o'neil_{x}@h.example"},
        // A domain beyond ASCII in its ASCII form; a local part in UTF-8.
        {"mario@università.it", "mario@xn--universit-y1a.it"},
        {"a@BÜCHER.de", "a@xn--bcher-kva.de"},
        {"jörg@exämple.de", "jörg@xn--exmple-cua.de"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"medico", std::nullopt},
        {"medico@", std::nullopt},
        {"@ospedale.example", std::nullopt},
        {"a b@ospedale.example", std::nullopt},
        {"a@b@ospedale.example", std::nullopt},
        {"a..b@ospedale.example", std::nullopt},
        {".a@ospedale.example", std::nullopt},
        {"a.@ospedale.example", std::nullopt},
        {"a\n@ospedale.example", std::nullopt},
        {"a@-ospedale.example", std::nullopt},
        {"a@ospedale..example", std::nullopt},
        {"a@ospedale.example.", std::nullopt},
        {"a@osp_edale.example", std::nullopt},
        {"a@osp edale.example", std::nullopt},
        {"a@ospedale.example\r\nBcc: x@y.z", std::nullopt},
        {"a\xff@ospedale.example", std::nullopt},
        {"a@ex\xc3mple.it", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::MailComposeViewController::messageAddress(c.typed), c.written) << c.typed;
}

TEST_F(MailAndSheets, SendingWithoutAValidRecipientSendsNothingAndSaysWhy) {
    struct Case {
        std::vector<std::string> recipients;
        const char* title;
        const char* message;
    };
    // A recipient of blanks counts as none at all, not as a wrong address. In the last row one
    // valid address does not help: the message is refused as a whole and the alert quotes the one
    // that is wrong.
    const Case cases[] = {
        {{}, "Nessun destinatario", "Inserisci almeno un destinatario."},
        {{"   "}, "Nessun destinatario", "Inserisci almeno un destinatario."},
        {{"medico"}, "Indirizzo non valido", "\"medico\" non è un indirizzo e-mail valido."},
        {{"a@ospedale.example", "b@"}, "Indirizzo non valido", "\"b@\" non è un indirizzo e-mail valido."},
    };
    // One composer serves all rows, because a refusal must leave it open with the delegate not
    // called. The checks on results and presentedViewController() prove that for each row.
    auto mail = present("Oggetto", "Corpo");
    for (const auto& c : cases) {
        mail->setToRecipients(c.recipients);
        press("Invia");
        EXPECT_TRUE(screen->results.empty()) << c.message;
        EXPECT_EQ(screen->presentedViewController(), mail) << c.message;
        EXPECT_EQ(mail->lastRefusal(), c.message);
        auto alert = std::dynamic_pointer_cast<ui::AlertView>(window->topAlertView());
        ASSERT_TRUE(alert) << c.message;
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        // Closes this row's alert, so that the one found in the next row is its own.
        alert->dismissWithClickedButtonIndexAnimated(0, false);
        settle();
        EXPECT_TRUE(files("Outbox").empty());
    }
    // Mended, it goes.
    mail->setToRecipients({"a@ospedale.example"});
    press("Invia");
    // Comparing the whole list also shows that the four refusals before it reported nothing.
    ASSERT_EQ(screen->results, (std::vector<ui::MailComposeResult>{ui::MailComposeResult::Sent}));
    EXPECT_EQ(files("Outbox").size(), 1u);
}

// The written message read back by python's standard mail parser: the
// subject, recipients and body it shows, and the line lengths of the file.
TEST_F(MailAndSheets, AStandardMailParserReadsBackExactlyWhatWasComposed) {
    std::string accented;
    // Ten characters, 13 bytes in UTF-8, repeated 34 times: 442 bytes, far more than one encoded
    // word can hold, so the subject has to be split without cutting a character in two.
    for (int i = 0; i < 34; ++i)
        accented += "Più è già ";
    // Longer than the 998 characters a mail line may have, so it cannot be written as it is. The
    // tab, the equals sign and the accented letter after it must survive whatever encoding carries
    // it.
    std::string longLine(1500, 'x');
    longLine += " fine=ok\tè";
    std::vector<std::string> many;
    std::string manyShown;
    // Eight addresses of 38 characters with seven separators of two make 318 characters, so the To
    // header has to be folded over several lines.
    for (int i = 0; i < 8; ++i) {
        many.push_back("destinatario.numero." + std::to_string(i) + "@ospedale.example");
        manyShown += (i ? ", " : "") + many.back();
    }
    struct Case {
        std::string subject;
        std::string body;
        std::vector<std::string> to;
        std::string shownTo;
    };
    // The rows stress, in turn: a long recipient list, a long accented subject, a subject that
    // already looks like an encoded word and must come back literally, a 200-character word with
    // no place to fold, and a plain subject longer than one line.
    const Case cases[] = {
        {"Tanti destinatari", "corpo", many, manyShown},
        {"RCP : " + accented,
         "Salve,\nlink: http://h.example/a.pdf",
         {"medico@ospedale.example"},
         "medico@ospedale.example"},
        {"RCP : =?UTF-8?B?SGk=?= 50 mg",
         "corpo",
         {"mario@università.it", "jörg@h.example"},
         "mario@xn--universit-y1a.it, jörg@h.example"},
        {std::string(200, 'A') + " " + std::string(50, 'b'),
         "riga\n" + longLine + "\nultima",
         {"a@h.example"},
         "a@h.example"},
        {"RCP : Oncavir 50 mg compresse rivestite con film, confezione da trenta compresse "
         "divisibili",
         "x",
         {"a@h.example"},
         "a@h.example"},
    };
    // Prints one JSON object: the decoded fields, plus sizes measured on the raw bytes. Lines are
    // split at \r\n, so the lengths leave the line ending out, and the header part stops at the
    // first empty line.
    const char* script = R"PY(
import email, email.policy, json, sys
raw = open(sys.argv[1], 'rb').read()
msg = email.message_from_bytes(raw, policy=email.policy.default)
lines = raw.split(b'\r\n')
head = lines[:lines.index(b'')]
words = [w for l in head for w in l.split() if w.startswith(b'=?')]
print(json.dumps({
    'subject': str(msg['Subject']),
    'to': str(msg['To']),
    'body': msg.get_content(),
    'defects': len(msg.defects) + len(msg['Subject'].defects),
    'longestHeader': max(len(l) for l in head),
    'longestWord': max([len(w) for w in words] or [0]),
    'longestLine': max(len(l) for l in lines),
}))
)PY";
    std::string scriptPath = home + "/read-mail.py";
    std::ofstream(scriptPath) << script;
    for (const auto& c : cases) {
        auto mail = present(c.subject, c.body);
        mail->setToRecipients(c.to);
        press("Invia");
        // An empty path means that no message was written. Stopping here keeps the parser from
        // being run without a file, and lastRefusal() says why.
        ASSERT_FALSE(mail->lastMessagePath().empty()) << mail->lastRefusal();
        std::string command = "python3 '" + scriptPath + "' '" + mail->lastMessagePath() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_TRUE(pipe);
        std::string out;
        char buffer[4096];
        // Reads until fread returns 0, so the output is complete before pclose waits for the
        // script to end.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        // A status other than 0 means the script failed, and its output would then not be worth
        // parsing as JSON.
        ASSERT_EQ(pclose(pipe), 0) << out;
        auto read = nlohmann::json::parse(out);
        EXPECT_EQ(read["subject"], c.subject);
        EXPECT_EQ(read["to"], c.shownTo);
        std::string body = c.body;
        // Stepping by 2 passes the inserted pair. For "a\nb", at is 1, the text becomes "a\r\nb"
        // and the search goes on at 3. Resuming any earlier would find the same \n again and never
        // end.
        for (size_t at = 0; (at = body.find('\n', at)) != std::string::npos; at += 2)
            body.replace(at, 1, "\r\n");
        EXPECT_EQ(read["body"], body + "\r\n") << c.subject;
        EXPECT_EQ(read["defects"], 0) << c.subject;
        // The limits of the mail standards: 78 characters is the recommended length of a line, 75
        // the most for one encoded word, and 998 the most for a line of any kind.
        EXPECT_LE(read["longestHeader"], 78) << c.subject;
        EXPECT_LE(read["longestWord"], 75) << c.subject;
        EXPECT_LE(read["longestLine"], 998) << c.subject;
    }
}
