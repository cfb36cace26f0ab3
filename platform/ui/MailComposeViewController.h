#pragma once
// The mail composer: a navigation controller over an editing screen with the
// recipients ("A:"), the subject and the body, "Annulla" and "Invia". Headless, sending
// writes a standard e-mail message (RFC 5322) into the sandbox's Library/Mail/Outbox,
// saving a draft writes it into Library/Mail/Drafts. The delegate gets the result; the
// composer never dismisses itself.
//
// The setting MailComposeViewController::setAvailability (or the environment variable
// MAIL_COMPOSER: "unavailable", "failing") makes mail unavailable (canSendMail answers
// NO) or every sending fail, so that each result can be driven.

#include "ui/NavigationController.h"

#include "foundation/Error.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class MailComposeViewController;

enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };
enum class MailAvailability { Available, Unavailable, Failing };

class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinishWithResultError(MailComposeViewController& controller,
                                                               MailComposeResult result,
                                                               const std::shared_ptr<ns::Error>& error) = 0;
};

class MailComposeViewController : public NavigationController {
public:
    MailComposeViewController();
    static std::shared_ptr<MailComposeViewController> make();

    static bool canSendMail();
    static MailAvailability availability();
    static void setAvailability(std::optional<MailAvailability> availability);

    void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<MailComposeViewControllerDelegate> mailComposeDelegate() const {
        return delegate_.lock();
    }
    void setSubject(const std::string& subject);
    void setMessageBodyIsHTML(const std::string& body, bool isHTML);
    void setToRecipients(const std::vector<std::string>& recipients);

    const std::string& subject() const { return subject_; }
    const std::string& messageBody() const { return body_; }
    bool isHTML() const { return isHTML_; }
    // The recipients as the user has them now (preset, then edited in the "A:" field).
    std::vector<std::string> toRecipients() const;
    const std::vector<std::string>& presetRecipients() const { return recipients_; }

    // What the user's buttons do: "Invia", and "Annulla" with its two choices.
    // Sending without a recipient, or to a text that is no address, sends
    // nothing: an alert ("Nessun destinatario", "Indirizzo non valido") says
    // why and the composer stays up.
    void send();
    void cancel();
    void saveDraft();

    // The message as written to the outbox (RFC 5322): header values free of
    // line breaks, folded within 78 characters where they allow it; the
    // subject as encoded words of at most 66 characters (RFC 2047) when it is
    // not plain ASCII or holds "=?"; the body in UTF-8, quoted-printable when
    // a line is longer than 998 octets.
    std::string messageText(const std::string& date, const std::string& messageID) const;
    // The typed recipient as a message carries it (blanks around it aside):
    // local part "@" domain, the domain in its ASCII form (IDNA), a local part
    // beyond ASCII kept in UTF-8 (RFC 6532). Nothing when it is no address.
    static std::optional<std::string> messageAddress(const std::string& typed);
    // Why the last "Invia" sent nothing; empty when it sent.
    const std::string& lastRefusal() const { return lastRefusal_; }
    // The file the last send or draft wrote, empty before.
    const std::string& lastMessagePath() const { return lastPath_; }

private:
    void finish(MailComposeResult result, const std::shared_ptr<ns::Error>& error);
    std::optional<std::string> writeMessage(const std::string& folder);

    std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
    std::string subject_;
    std::string body_;
    bool isHTML_ = false;
    std::vector<std::string> recipients_;
    std::string lastPath_;
    std::string lastRefusal_;
    std::shared_ptr<ViewController> editor_;
};

} // namespace ui
