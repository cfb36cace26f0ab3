/*
 * Checks how a config.xml becomes a Configuration and which error text comes back when it cannot.
 * Every test has its own temporary bundle and calls the same static function, whose result tests
 * as false on failure while the error argument receives the reason.
 */
#include "webshell/Configuration.h"

#include "TempBundle.h"

#include <gtest/gtest.h>

using webshell::Configuration;

// The list keeps plug-ins that do not start with the shell, in file order, and a missing startup
// attribute counts as false. The start page stands between plug-ins to show that its position does
// not matter.
TEST(Configuration, ReadsTheStartPageAndThePluginsInOrder) {
    TempBundle bundle;
    bundle.write("config.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<webshell>
  <!-- the shell's plug-ins -->
  <plugin class="Second" startup="true"/>
  <start-page src="slides/intro.html"/>
  <plugin class="Lazy"/>
  <plugin class="First" startup="true"/>
  <plugin class="Off" startup="false"/>
</webshell>
)");
    std::string error;
    auto configuration = Configuration::configurationWithContentsOfFile(bundle.path() / "config.xml", error);
    ASSERT_TRUE(configuration) << error;
    EXPECT_EQ(configuration->startPage(), "slides/intro.html");
    // Stops the test here on a wrong count, since the loop below indexes four entries.
    ASSERT_EQ(configuration->plugins().size(), 4u);
    const char* names[] = {"Second", "Lazy", "First", "Off"};
    bool startup[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(configuration->plugins()[i].className, names[i]);
        EXPECT_EQ(configuration->plugins()[i].startup, startup[i]) << names[i];
    }
}

// The first two cases are not well-formed XML; the others parse but break a rule of the
// configuration's own format.
TEST(Configuration, RefusesFilesItCannotUse) {
    struct Case {
        const char* contents;
        const char* reason;
    };
    const Case cases[] = {
        {"", "No document element found"},
        {"<webshell><start-page src=\"index.html\"/>", "Start-end tags mismatch"},
        {"<shell><start-page src=\"index.html\"/></shell>", "root element is not <webshell>"},
        {"<webshell/>", "no <start-page>"},
        {"<webshell><start-page/></webshell>", "<start-page> without src"},
        {"<webshell><start-page src=\"a.html\"/><start-page src=\"b.html\"/></webshell>", "more than one"},
        {"<webshell><start-page src=\"a.html\"/><plugin startup=\"true\"/></webshell>",
         "<plugin> without class"},
        {"<webshell><start-page src=\"a.html\"/><plugin class=\"P\" startup=\"yes\"/></webshell>",
         "startup value other than true or false"},
        {"<webshell><start-page src=\"a.html\"/><plugins/></webshell>", "unknown element <plugins>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        TempBundle bundle;
        bundle.write("config.xml", c.contents);
        std::string error;
        EXPECT_FALSE(Configuration::configurationWithContentsOfFile(bundle.path() / "config.xml", error));
        // Looks for a part of the message, because the full text also carries the file's name.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find("config.xml"), std::string::npos) << "the error names the file: " << error;
    }
}

// The bundle is left empty. The exact text matters because ViewController appends it to its own
// message.
TEST(Configuration, ReportsAMissingFile) {
    TempBundle bundle;
    std::string error;
    EXPECT_FALSE(Configuration::configurationWithContentsOfFile(bundle.path() / "config.xml", error));
    EXPECT_EQ(error, "cannot read " + (bundle.path() / "config.xml").string());
}
