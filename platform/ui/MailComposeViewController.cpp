#include "ui/MailComposeViewController.h"

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/DateFormatter.h"
#include "foundation/Locale.h"
#include "foundation/Sandbox.h"
#include "foundation/TimeZone.h"
#include "foundation/UUID.h"
#include "ui/ActionSheet.h"
#include "ui/ActionSheetDelegate.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/TextAttributes.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace ui {

namespace {

std::mutex& settingMutex() {
    static std::mutex m;
    return m;
}

std::optional<MailAvailability>& settingOverride() {
    static std::optional<MailAvailability> value;
    return value;
}

// A header value on one line: every line break and other control character becomes a blank.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    return out;
}

bool isPlainASCII(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The subject as an encoded word (RFC 2047) when it is not plain ASCII.
std::string encodedSubject(const std::string& subject) {
    std::string line = oneLine(subject);
    if (isPlainASCII(line))
        return line;
    ns::Data data(std::vector<uint8_t>(line.begin(), line.end()));
    return "=?UTF-8?B?" + data.base64EncodedString() + "?=";
}

// The body with every line ending as CRLF.
std::string crlfBody(const std::string& body) {
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The composing screen: the recipients field, the subject and the body.
class MailEditorViewController : public ViewController, public ActionSheetDelegate {
public:
    explicit MailEditorViewController(MailComposeViewController* owner) : owner_(owner) {}

    void loadView() override {
        auto root = std::make_shared<View>(Rect(0, 0, 375, 603));
        root->setBackgroundColor(Color::whiteColor());
        auto toLabel = std::make_shared<Label>(Rect(15, 8, 30, 30));
        toLabel->setText("A:");
        root->addSubview(toLabel);
        to = std::make_shared<TextField>(Rect(45, 8, 315, 30));
        to->setOutletName("mailTo");
        root->addSubview(to);
        subject = std::make_shared<Label>(Rect(15, 46, 345, 30));
        subject->setOutletName("mailSubject");
        root->addSubview(subject);
        body = std::make_shared<TextView>(Rect(15, 84, 345, 500));
        body->setOutletName("mailBody");
        root->addSubview(body);
        setView(root);
    }
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        auto self = sharedAs<MailEditorViewController>();
        navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(
            "Annulla", BarButtonItemStyle::Plain, self, &MailEditorViewController::cancelPressed));
        navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
            "Invia", BarButtonItemStyle::Done, self, &MailEditorViewController::sendPressed));
        refresh();
    }
    void refresh() {
        if (!isViewLoaded())
            return;
        std::string recipients;
        for (const auto& r : owner_->presetRecipients())
            recipients += (recipients.empty() ? "" : ", ") + r;
        to->setText(recipients);
        subject->setText(owner_->subject());
        body->setText(owner_->messageBody());
        setTitle(owner_->subject().empty() ? "Nuovo messaggio" : owner_->subject());
    }
    void sendPressed() { owner_->send(); }
    void cancelPressed() {
        sheet_ = ActionSheet::initWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
            "", sharedAs<MailEditorViewController>(), "Annulla", "Elimina bozza", {"Salva bozza"});
        sheet_->showInView(view());
    }
    void actionSheetClickedButtonAtIndex(ActionSheet& sheet, long index) override {
        if (index == sheet.destructiveButtonIndex())
            owner_->cancel();
        else if (index == sheet.firstOtherButtonIndex())
            owner_->saveDraft();
    }

    std::shared_ptr<TextField> to;
    std::shared_ptr<Label> subject;
    std::shared_ptr<TextView> body;

private:
    MailComposeViewController* owner_;
    std::shared_ptr<ActionSheet> sheet_;
};

} // namespace

MailComposeViewController::MailComposeViewController() {
    editor_ = std::make_shared<MailEditorViewController>(this);
    // The composer's own bar: a dark title on its light background.
    TextAttributes title;
    title.foregroundColor = Color::blackColor();
    navigationBar()->setTitleTextAttributes(title);
}

std::shared_ptr<MailComposeViewController> MailComposeViewController::make() {
    auto controller = std::make_shared<MailComposeViewController>();
    controller->setViewControllers({controller->editor_});
    return controller;
}

MailAvailability MailComposeViewController::availability() {
    {
        std::lock_guard<std::mutex> lock(settingMutex());
        if (settingOverride())
            return *settingOverride();
    }
    const char* setting = std::getenv("MAIL_COMPOSER");
    std::string value = setting ? setting : "";
    if (value == "unavailable")
        return MailAvailability::Unavailable;
    if (value == "failing")
        return MailAvailability::Failing;
    return MailAvailability::Available;
}

void MailComposeViewController::setAvailability(std::optional<MailAvailability> availability) {
    std::lock_guard<std::mutex> lock(settingMutex());
    settingOverride() = availability;
}

bool MailComposeViewController::canSendMail() {
    return availability() != MailAvailability::Unavailable;
}

void MailComposeViewController::setSubject(const std::string& subject) {
    subject_ = subject;
    static_cast<MailEditorViewController&>(*editor_).refresh();
}

void MailComposeViewController::setMessageBodyIsHTML(const std::string& body, bool isHTML) {
    body_ = body;
    isHTML_ = isHTML;
    static_cast<MailEditorViewController&>(*editor_).refresh();
}

void MailComposeViewController::setToRecipients(const std::vector<std::string>& recipients) {
    recipients_ = recipients;
    static_cast<MailEditorViewController&>(*editor_).refresh();
}

std::vector<std::string> MailComposeViewController::toRecipients() const {
    auto& editor = static_cast<MailEditorViewController&>(*editor_);
    if (!editor.isViewLoaded())
        return recipients_;
    std::vector<std::string> list;
    std::string text = editor.to->text();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(",;", start);
        std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
        if (a != std::string::npos)
            list.push_back(part.substr(a, b - a + 1));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return list;
}

std::string MailComposeViewController::messageText(const std::string& date,
                                                   const std::string& messageID) const {
    std::string recipients;
    for (const auto& r : toRecipients())
        recipients += (recipients.empty() ? "" : ", ") + oneLine(r);
    const char* from = std::getenv("MAIL_FROM");
    std::string text;
    text += "From: " + oneLine(from && *from ? from : "utente@localhost") + "\r\n";
    if (!recipients.empty())
        text += "To: " + recipients + "\r\n";
    text += "Subject: " + encodedSubject(subject_) + "\r\n";
    text += "Date: " + oneLine(date) + "\r\n";
    text += "Message-ID: <" + oneLine(messageID) + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += std::string("Content-Type: ") + (isHTML_ ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "\r\n";
    text += crlfBody(body_);
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0)
        text += "\r\n";
    return text;
}

std::optional<std::string> MailComposeViewController::writeMessage(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::path(ns::Sandbox::libraryPath()) / "Mail" / folder;
    fs::create_directories(dir, ec);
    if (ec)
        return std::nullopt;
    ns::DateFormatter formatter;
    formatter.setLocale(ns::Locale::localeWithLocaleIdentifier("en_US_POSIX"));
    formatter.setTimeZone(ns::TimeZone::timeZoneForSecondsFromGMT(0));
    formatter.setDateFormat("EEE, dd MMM yyyy HH:mm:ss Z");
    std::string id = ns::UUID().UUIDString();
    std::string path = (dir / (id + ".eml")).string();
    std::ofstream out(path, std::ios::binary);
    out << messageText(formatter.stringFromDate(ns::Date::date()), id + "@localhost");
    out.close();
    if (!out)
        return std::nullopt;
    return path;
}

void MailComposeViewController::send() {
    if (availability() == MailAvailability::Failing) {
        finish(MailComposeResult::Failed, std::make_shared<ns::Error>("MFMailComposeErrorDomain", 1));
        return;
    }
    auto path = writeMessage("Outbox");
    if (!path) {
        finish(MailComposeResult::Failed, std::make_shared<ns::Error>("MFMailComposeErrorDomain", 1));
        return;
    }
    lastPath_ = *path;
    finish(MailComposeResult::Sent, nullptr);
}

void MailComposeViewController::cancel() {
    finish(MailComposeResult::Cancelled, nullptr);
}

void MailComposeViewController::saveDraft() {
    if (auto path = writeMessage("Drafts")) {
        lastPath_ = *path;
        finish(MailComposeResult::Saved, nullptr);
    } else {
        finish(MailComposeResult::Failed, std::make_shared<ns::Error>("MFMailComposeErrorDomain", 0));
    }
}

void MailComposeViewController::finish(MailComposeResult result, const std::shared_ptr<ns::Error>& error) {
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock())
        delegate->mailComposeControllerDidFinishWithResultError(*this, result, error);
}

} // namespace ui
