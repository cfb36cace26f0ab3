/*
 * Prepares and presents a document e-mail and handles its outcome. A screen picks the text with
 * bodyText, puts its values in with fillPlaces and hands the result to present. Its delegate then
 * passes the composer's result to finish, which also closes the composer. The class keeps no state
 * between these steps.
 */
#include "DocumentMail.h"

#include "MyConstants.h"
#include "MyDataManager.h"
#include "MyUtils.h"
#include "UIView+Additions.h"

#include "foundation/Log.h"
#include "ui/NavigationBar.h"

std::string DocumentMail::bodyText(const std::string& constantKey, const std::string& builtIn) {
    // A missing constant and an empty value both fall through to the built-in text. The check
    // comes before the dereference because the value is optional.
    if (auto constant = MyDataManager::instance()->getConstants(constantKey))
        if (!MyUtils::isStringEmptyOrNull(constant->valueString()))
            return *constant->valueString();
    return builtIn;
}

std::string DocumentMail::fillPlaces(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0, pos = 0;
    while (pos < text.size()) {
        size_t place = text.find("%@", pos);
        // For "%@ and %@" with the single value "A", the first pass writes "A". The second finds a
        // place but no value left, so " and %@" is copied unchanged.
        if (place == std::string::npos || next >= values.size()) {
            out.append(text, pos, std::string::npos);
            break;
        }
        out.append(text, pos, place - pos);
        out += values[next++];
        // The search goes on in the source text behind the place, never in the output, so inserted
        // values are not scanned.
        pos = place + 2;
    }
    return out;
}

std::shared_ptr<ui::MailComposeViewController>
DocumentMail::present(ui::ViewController& screen,
                      const std::shared_ptr<ui::MailComposeViewControllerDelegate>& delegate,
                      const std::string& subject, const std::string& body) {
    // Callers get null here and must not expect a composer or a later result.
    if (!ui::MailComposeViewController::canSendMail()) {
        UIViewAdditions::alertWithTitleWithMessage("", "Nessun account e-mail configurato");
        return nullptr;
    }
    auto composer = ui::MailComposeViewController::make();
    composer->setMailComposeDelegate(delegate);
    composer->setSubject(subject);
    composer->setMessageBodyIsHTML(body, false);
    composer->setToRecipients({});
    composer->navigationBar()->setTintColor(ui::Color::blackColor());
    screen.presentViewControllerAnimatedCompletion(composer, true, nullptr);
    return composer;
}

void DocumentMail::finish(ui::MailComposeViewController& controller, ui::MailComposeResult result) {
    switch (result) {
    case ui::MailComposeResult::Cancelled:
        ns::Log("Mail cancelled");
        break;
    case ui::MailComposeResult::Saved:
        ns::Log("Mail saved");
        break;
    case ui::MailComposeResult::Sent:
        UIViewAdditions::alertWithTitleWithMessage("Completato", "Email Inviata");
        break;
    case ui::MailComposeResult::Failed:
        UIViewAdditions::alertWithTitleWithMessage("Errore", "Email Non Inviata");
        break;
    }
    controller.dismissViewControllerAnimatedCompletion(true, nullptr);
}
