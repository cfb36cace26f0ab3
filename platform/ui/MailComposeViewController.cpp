/*
 * Composes one e-mail on screen, writes it as a message file and reports the outcome to a
 * delegate. The composer holds the subject, body and preset recipients; an editor controller
 * displays them and passes button presses back to it. Sending first checks the recipients, then
 * writes an .eml file under Outbox, while saving a draft writes under Drafts without those checks.
 * Both build the file through messageText, which relies on the helpers for header folding, encoded
 * words, body encoding and ASCII domains. Every completed outcome goes through finish; a refused
 * send only shows an alert and leaves the composer open.
 */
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
#include "ui/AlertView.h"
#include "ui/BarButtonItem.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/TextAttributes.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include <unicode/uidna.h>
#include <unicode/utf8.h>

#include <cctype>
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

// Read and written only while settingMutex is held. An empty optional means no override, so the
// environment decides.
std::optional<MailAvailability>& settingOverride() {
    static std::optional<MailAvailability> value;
    return value;
}

// A header value on one line: every line break and other control character becomes a blank.
std::string oneLine(const std::string& text) {
    std::string out;
    // A line break left in a value would end the header and make the rest look like another one.
    // Bytes from 0x80 up pass through, which keeps UTF-8 intact; the cast matters because a signed
    // char would make them negative and so below 0x20.
    for (char c : text)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
    return out;
}

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so a single such byte settles the
// answer. Empty text counts as plain.
bool isPlainASCII(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The characters of a UTF-8 text, each as its bytes; nothing when the text is not valid UTF-8.
std::optional<std::vector<std::string_view>> characters(std::string_view text) {
    // The views point into the caller's text, which must outlive them and stay unchanged.
    std::vector<std::string_view> out;
    int32_t i = 0, length = int32_t(text.size());
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        // U8_NEXT moves i past one character and gives a negative c for an ill-formed sequence, so
        // start and i bracket the bytes just read.
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
        if (c < 0)
            return std::nullopt;
        out.push_back(text.substr(size_t(start), size_t(i - start)));
    }
    return out;
}

constexpr size_t lineLimit = 78; // what a header line should stay within
// With the 12 characters of "=?UTF-8?B?" and "?=" a full word takes 52 + 12 = 64. After "Subject:
// " that makes 73, which stays within lineLimit. As 39 is a multiple of 3, a full word needs no
// padding.
constexpr size_t wordBytes = 39; // text bytes per encoded word: 52 Base64 characters
constexpr size_t bodyLineLimit = 998;

// "Name: value", folded at its blanks (a line break put before one) so that
// lines stay within 78 characters where the value allows it.
std::vector<std::string> foldedLines(const std::string& name, const std::string& value) {
    // Joining the returned lines without breaks gives back the name, the colon, a blank and the
    // value unchanged, because each piece carries its leading blanks with it.
    std::vector<std::string> lines{name + ":"};
    std::string text = " " + value;
    size_t i = 0;
    while (i < text.size()) {
        // One piece: the blanks before a word and the word. A line is broken
        // only before a piece that holds a word, so no line is blanks alone,
        // and never before the first one.
        size_t wordStart = text.find_first_not_of(" \t", i);
        size_t wordEnd =
            wordStart == std::string::npos ? std::string::npos : text.find_first_of(" \t", wordStart);
        if (wordEnd == std::string::npos)
            wordEnd = text.size();
        std::string piece = text.substr(i, wordEnd - i);
        // The piece includes its leading blank: after "Subject:" (8 characters) a piece of 70
        // still fits, as 8 + 70 = 78, and one of 71 does not. A single word longer than the limit
        // is never split, so its line runs over.
        bool fits = lines.back().size() + piece.size() <= lineLimit;
        if (!fits && i > 0 && wordStart != std::string::npos)
            lines.push_back(piece);
        else
            lines.back() += piece;
        i = wordEnd;
    }
    return lines;
}

// Every line gets its own CRLF, the last one included, so header blocks can simply be appended to
// one another.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

// The subject's header. A text of plain ASCII that folds within the line
// limit and holds nothing a reader would take for an encoded word ("=?") is
// written as it is; any other is a run of encoded words (RFC 2047), each of
// whole characters and at most 66 characters long, one per folded line when
// needed, so a reader shows exactly the text.
std::string subjectHeader(const std::string& subject) {
    std::string line = oneLine(subject);
    if (isPlainASCII(line) && line.find("=?") == std::string::npos) {
        auto lines = foldedLines("Subject", line);
        // Folding cannot shorten a long word. A subject with an unbroken run of 100 letters fails
        // this test and is sent as encoded words instead, which can be split anywhere between
        // characters.
        bool fits = true;
        for (const auto& l : lines)
            fits = fits && l.size() <= lineLimit;
        if (fits)
            return joinedLines(lines);
    }
    auto chars = characters(line);
    if (!chars) {
        // Not UTF-8: the bytes beyond ASCII become blanks, as control characters do.
        for (char& c : line)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = ' ';
        // Only ASCII is left now, so this second split succeeds. The views refer to line, which
        // must not change from here on.
        chars = characters(line);
    }
    std::vector<std::string> words;
    std::string chunk;
    auto flush = [&] {
        ns::Data data(std::vector<uint8_t>(chunk.begin(), chunk.end()));
        words.push_back("=?UTF-8?B?" + data.base64EncodedString() + "?=");
        chunk.clear();
    };
    for (auto c : *chars) {
        // Flushing before the limit is crossed keeps each character whole within one encoded word.
        // With 38 bytes collected, a two-byte "é" would make 40, so it opens the next word.
        if (chunk.size() + c.size() > wordBytes)
            flush();
        chunk += c;
    }
    if (!chunk.empty() || words.empty())
        flush();
    std::string value;
    // The blanks between words give foldedLines its places to break. Readers drop white space
    // between adjacent encoded words, so these blanks do not show up in the subject.
    for (const auto& word : words)
        value += (value.empty() ? "" : " ") + word;
    return joinedLines(foldedLines("Subject", value));
}

// The body with every line ending as CRLF.
std::string crlfBody(const std::string& body) {
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '\r') {
            out += "\r\n";
            // The LF of a CRLF pair is skipped, so the pair counts as one line end: "a\r\nb\rc"
            // becomes "a\r\nb\r\nc\r\n".
            if (i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    // The result always ends in CRLF; an empty body becomes a single CRLF.
    if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)
        out += "\r\n";
    return out;
}

// Whether the CRLF body can go as 8bit: no line beyond 998 octets, no NUL.
bool fitsEightBit(const std::string& body) {
    size_t lineStart = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\0')
            return false;
        if (body[i] == '\n') {
            // The length leaves out the CR before this LF. The subtraction relies on crlfBody
            // having run: every LF then follows a CR, so i - 1 is never less than lineStart.
            if (i - 1 - lineStart > bodyLineLimit)
                return false;
            lineStart = i + 1;
        }
    }
    return body.size() - lineStart <= bodyLineLimit;
}

// The CRLF body in quoted-printable (RFC 2045): lines of at most 76
// characters, soft breaks "=" at their end, line ends kept.
std::string quotedPrintable(const std::string& body) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out, line;
    auto put = [&](const std::string& piece) {
        // Content stops at 75 characters to leave room for the "=" of a soft break. Pieces are
        // added whole, so an escape such as "=C3" is never cut in two.
        if (line.size() + piece.size() > 75) {
            out += line + "=\r\n";
            line.clear();
        }
        line += piece;
    };
    size_t i = 0;
    while (i < body.size()) {
        size_t end = body.find("\r\n", i);
        std::string_view text(body.data() + i, (end == std::string::npos ? body.size() : end) - i);
        for (size_t k = 0; k < text.size(); ++k) {
            auto c = static_cast<unsigned char>(text[k]);
            bool last = k + 1 == text.size();
            // A blank or tab at the end of a line is escaped, since trailing white space may be
            // lost in transport: "a " becomes "a=20". The "=" itself is escaped as "=3D", because
            // it introduces escapes.
            bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            if (plain)
                put(std::string(1, char(c)));
            else
                put(std::string{'=', digits[c >> 4], digits[c & 15]});
        }
        out += line;
        line.clear();
        if (end == std::string::npos)
            break;
        out += "\r\n";
        // Steps over the CRLF, which was copied as a real line end and not escaped. A body that
        // ends in CRLF brings i to its size and ends the loop.
        i = end + 2;
    }
    return out;
}

// The dot is not among these characters; isLocalPart handles it separately because its position
// matters. Taking an unsigned char keeps the argument within the range std::isalnum accepts.
bool isAtomCharacter(unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(char(c)) != std::string_view::npos;
}

// The local part of an address: dot-separated atoms of the address
// characters, UTF-8 beyond ASCII allowed (RFC 6532), at most 64 octets.
bool isLocalPart(std::string_view local) {
    if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.' ||
        local.find("..") != std::string_view::npos || !characters(local))
        return false;
    // Only ASCII bytes are tested here, as characters has already confirmed that the others form
    // valid UTF-8. An "@" or a blank inside the local part is refused.
    for (char c : local) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && u != '.' && !isAtomCharacter(u))
            return false;
    }
    return true;
}

// The domain in its ASCII form (IDNA, UTS #46): letters, digits and hyphens
// in labels of 1 to 63 characters, at most 253 in all; nothing when it is no
// domain name.
std::optional<std::string> asciiDomain(std::string_view domain) {
    if (domain.empty() || !characters(domain))
        return std::nullopt;
    std::string ascii;
    if (isPlainASCII(domain)) {
        ascii = std::string(domain);
    } else {
        UErrorCode status = U_ZERO_ERROR;
        // Opened once and kept for the life of the process. Nontransitional processing keeps
        // letters such as "ß" distinct where the older mapping would turn them into "ss".
        static UIDNA* idna = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI |
                                                 UIDNA_CHECK_CONTEXTJ | UIDNA_USE_STD3_RULES,
                                             &status);
        if (!idna)
            return std::nullopt;
        UIDNAInfo info = UIDNA_INFO_INITIALIZER;
        char out[256];
        int32_t length = uidna_nameToASCII_UTF8(idna, domain.data(), int32_t(domain.size()), out, sizeof out,
                                                &info, &status);
        // Conversion problems are reported in info.errors even when status shows success, so both
        // are tested. As an example of a good result, "münchen.de" becomes "xn--mnchen-3ya.de".
        if (U_FAILURE(status) || info.errors != 0 || length <= 0 || length >= int32_t(sizeof out))
            return std::nullopt;
        ascii.assign(out, size_t(length));
    }
    if (ascii.size() > 253)
        return std::nullopt;
    // Checks each label between dots, for plain and converted names alike. An empty label is
    // refused, so "a..it" and "a.it." both fail, while a single label such as "localhost" passes.
    size_t start = 0;
    while (true) {
        size_t end = ascii.find('.', start);
        std::string_view label(ascii.data() + start, (end == std::string::npos ? ascii.size() : end) - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return std::nullopt;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                return std::nullopt;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return ascii;
}

// The composing screen: the recipients field, the subject and the body.
class MailEditorViewController : public ViewController, public ActionSheetDelegate {
public:
    // The composer owns the editor through editor_, so the pointer back is a plain one and avoids
    // an ownership cycle. The editor must not call through it once the composer is gone.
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
        // Needs the editor to be held by a shared_ptr already, so the buttons are wired here and
        // not in the constructor.
        auto self = sharedAs<MailEditorViewController>();
        navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(
            "Annulla", BarButtonItemStyle::Plain, self, &MailEditorViewController::cancelPressed));
        navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
            "Invia", BarButtonItemStyle::Done, self, &MailEditorViewController::sendPressed));
        refresh();
    }
    void refresh() {
        // The composer's setters call this at any time, but the fields are null until loadView has
        // run. Values set earlier appear when viewDidLoad calls it.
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
    // The cancel button matches neither branch, so dismissing the sheet leaves the composer open
    // with its contents.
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

// Use this to create a composer: the constructor makes the editor but does not put it on the
// navigation stack. It also gives the composer the shared ownership that finish depends on.
std::shared_ptr<MailComposeViewController> MailComposeViewController::make() {
    auto controller = std::make_shared<MailComposeViewController>();
    controller->setViewControllers({controller->editor_});
    return controller;
}

// An override set by setAvailability wins over the MAIL_COMPOSER environment variable. An unset or
// unrecognised value means Available.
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

// Passing an empty optional removes the override, so the environment decides again.
void MailComposeViewController::setAvailability(std::optional<MailAvailability> availability) {
    std::lock_guard<std::mutex> lock(settingMutex());
    settingOverride() = availability;
}

bool MailComposeViewController::canSendMail() {
    // Failing still counts as able to send: the composer opens normally and the error comes only
    // from send.
    return availability() != MailAvailability::Unavailable;
}

void MailComposeViewController::setSubject(const std::string& subject) {
    subject_ = subject;
    // The cast relies on editor_ holding the MailEditorViewController created in the constructor.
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
    // Before the view loads there is no field to read, so the preset list is the answer;
    // afterwards the field's text is what counts, including the user's edits.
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

std::optional<std::string> MailComposeViewController::messageAddress(const std::string& typed) {
    size_t a = typed.find_first_not_of(" \t"), b = typed.find_last_not_of(" \t");
    if (a == std::string::npos)
        return std::nullopt;
    std::string_view address(typed.data() + a, b - a + 1);
    size_t at = address.rfind('@');
    if (at == std::string_view::npos || !isLocalPart(address.substr(0, at)))
        return std::nullopt;
    auto domain = asciiDomain(address.substr(at + 1));
    if (!domain)
        return std::nullopt;
    // Only the domain is converted; the local part keeps its spelling and any UTF-8 characters.
    return std::string(address.substr(0, at + 1)) + *domain;
}

std::string MailComposeViewController::messageText(const std::string& date,
                                                   const std::string& messageID) const {
    // Each recipient as the standards write it; a draft may also keep what is
    // not an address yet, on one line.
    std::string recipients;
    for (const auto& r : toRecipients())
        recipients += (recipients.empty() ? "" : ", ") + messageAddress(r).value_or(oneLine(r));
    const char* from = std::getenv("MAIL_FROM");
    std::string body = crlfBody(body_);
    // Tested on the CRLF form, because line lengths are only meaningful there. The result selects
    // both the transfer encoding header and the way the body is written below, and the two must
    // agree.
    bool eightBit = fitsEightBit(body);
    std::string text;
    text += joinedLines(foldedLines("From", oneLine(from && *from ? from : "utente@localhost")));
    // A draft may have no recipients, and then the To header is left out altogether.
    if (!recipients.empty())
        text += joinedLines(foldedLines("To", recipients));
    text += subjectHeader(subject_);
    text += "Date: " + oneLine(date) + "\r\n";
    text += "Message-ID: <" + oneLine(messageID) + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += std::string("Content-Type: ") + (isHTML_ ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    text += std::string("Content-Transfer-Encoding: ") + (eightBit ? "8bit" : "quoted-printable") + "\r\n";
    // The empty line ends the headers; everything after it is body.
    text += "\r\n";
    text += eightBit ? body : quotedPrintable(body);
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
    // Mail dates use English day and month names, so the locale is fixed and does not follow the
    // user's. The zone is fixed to GMT as well.
    formatter.setLocale(ns::Locale::localeWithLocaleIdentifier("en_US_POSIX"));
    formatter.setTimeZone(ns::TimeZone::timeZoneForSecondsFromGMT(0));
    formatter.setDateFormat("EEE, dd MMM yyyy HH:mm:ss Z");
    // One identifier serves as both file name and Message-ID, so each message gets its own file
    // and the two can be matched.
    std::string id = ns::UUID().UUIDString();
    std::string path = (dir / (id + ".eml")).string();
    std::ofstream out(path, std::ios::binary);
    out << messageText(formatter.stringFromDate(ns::Date::date()), id + "@localhost");
    // Closing flushes what is still buffered, so the test after it also catches a write that fails
    // only at that point.
    out.close();
    if (!out)
        return std::nullopt;
    return path;
}

void MailComposeViewController::send() {
    // As the platform's composer: nothing goes without a recipient, nor to a
    // text that is no address; the composer stays up for the user to mend it.
    auto recipients = toRecipients();
    std::string title, refusal;
    if (recipients.empty()) {
        title = "Nessun destinatario";
        refusal = "Inserisci almeno un destinatario.";
    }
    for (const auto& r : recipients)
        if (refusal.empty() && !messageAddress(r)) {
            title = "Indirizzo non valido";
            refusal = "\"" + oneLine(r) + "\" non è un indirizzo e-mail valido.";
        }
    if (!refusal.empty()) {
        lastRefusal_ = refusal;
        AlertView::initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(title, refusal, {}, "Ok")
            ->show();
        return;
    }
    lastRefusal_.clear();
    if (availability() == MailAvailability::Failing) {
        finish(MailComposeResult::Failed, std::make_shared<ns::Error>("MFMailComposeErrorDomain", 1));
        return;
    }
    auto path = writeMessage("Outbox");
    if (!path) {
        finish(MailComposeResult::Failed, std::make_shared<ns::Error>("MFMailComposeErrorDomain", 1));
        return;
    }
    // Set before finish, so the delegate can already read the path during its callback. Sent here
    // means that the file was written to Outbox.
    lastPath_ = *path;
    finish(MailComposeResult::Sent, nullptr);
}

void MailComposeViewController::cancel() {
    finish(MailComposeResult::Cancelled, nullptr);
}

// Recipients and availability are not checked, so an unfinished message can be saved. A failure
// carries code 0, where send uses 1.
void MailComposeViewController::saveDraft() {
    if (auto path = writeMessage("Drafts")) {
        lastPath_ = *path;
        finish(MailComposeResult::Saved, nullptr);
    } else {
        finish(MailComposeResult::Failed, std::make_shared<ns::Error>("MFMailComposeErrorDomain", 0));
    }
}

void MailComposeViewController::finish(MailComposeResult result, const std::shared_ptr<ns::Error>& error) {
    // The delegate may drop its last reference to the composer during the callback; keep holds it
    // alive until this method returns. Callers must not touch members afterwards. The composer
    // must be owned by a shared_ptr, or shared_from_this throws. If the delegate is gone, nothing
    // is reported.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock())
        delegate->mailComposeControllerDidFinishWithResultError(*this, result, error);
}

} // namespace ui
