#pragma once

#include "ui/MailComposeViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class ViewController;
}

// The document e-mail of the product detail and the area product list: a
// subject, a plain-text body from a server constant or a built-in text with
// the values put in its "%@" places, no recipients, nothing attached.
class DocumentMail {
public:
    // The constant's text when it is not empty by isStringEmptyOrNull, else the built-in text.
    static std::string bodyText(const std::string& constantKey, const std::string& builtIn);
    // The text with its "%@" places filled in one pass from left to right, the
    // first with the first value and so on; a value's own "%@" stays as it
    // is, and places beyond the values stay as written.
    static std::string fillPlaces(const std::string& text, const std::vector<std::string>& values);
    // Makes the composer (the screen its delegate), sets subject, plain body
    // and no recipients, tints its bar black and presents it from the screen.
    // When mail cannot be sent no composer is made: an alert says so.
    static std::shared_ptr<ui::MailComposeViewController>
    present(ui::ViewController& screen,
            const std::shared_ptr<ui::MailComposeViewControllerDelegate>& delegate,
            const std::string& subject, const std::string& body);
    // The composer's result: the log line or alert it calls for, then the
    // composer dismissed, animated.
    static void finish(ui::MailComposeViewController& controller, ui::MailComposeResult result);
};
