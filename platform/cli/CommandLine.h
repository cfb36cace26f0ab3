#pragma once

// A program's command line, read by CLI11 (one parser for every program of
// the suite): "--opt value" and "--opt=value", "--help" listing each option
// with its default, the environment variables the program reads and its exit
// statuses, "--version" with the project's version, and a wrong argument
// named in one line on standard error with exit status 2.
//
// Header only, so that the programs that link no platform layer (the sample
// backend) read their command line the same way.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifndef PROJECT_VERSION_TEXT
#error "PROJECT_VERSION_TEXT comes with the platform_cli target"
#endif

namespace cli {

// The exit status of a wrong command line.
inline constexpr int UsageStatus = 2;

class CommandLine {
public:
    // usage: the synopsis after "usage: " (the program's name first);
    // description: what the program does, in a sentence or two.
    CommandLine(std::string usage, std::string description) : usage_(std::move(usage)) {
        app_.description(std::move(description));
        app_.set_help_flag("-h,--help", "print this help and exit (status 0)");
        app_.set_version_flag("--version", std::string(PROJECT_VERSION_TEXT),
                              "print the version and exit (status 0)");
        app_.option_defaults()->always_capture_default();
        app_.formatter(std::make_shared<Formatter>(*this));
    }

    CLI::App& app() { return app_; }

    // The environment variables the program reads and the statuses it ends
    // with, listed by --help in the order given.
    void environment(const std::string& name, const std::string& meaning) {
        environment_.emplace_back(name, meaning);
    }
    void exitStatus(int status, const std::string& meaning) {
        statuses_.emplace_back(std::to_string(status), meaning);
    }

    std::string programName() const {
        const auto space = usage_.find(' ');
        return usage_.substr(0, space);
    }

    std::string help() const { return app_.help(); }

    // Reads the arguments (argv[0] is the program). Answers nothing when the
    // program goes on, else the status to exit with: 0 after --help or
    // --version (printed on standard output), 2 after a wrong argument (one
    // line on standard error).
    std::optional<int> parse(int argc, const char* const* argv) {
        std::vector<std::string> arguments;
        for (int i = argc - 1; i >= 1; --i)
            arguments.emplace_back(argv[i]);
        return parseReversed(std::move(arguments));
    }

    // A wrong argument found after parsing (a file that cannot be read...):
    // the one line on standard error; answers the status to exit with.
    int refuse(const std::string& what) const {
        fail(what);
        return UsageStatus;
    }

private:
    class Formatter : public CLI::Formatter {
    public:
        explicit Formatter(const CommandLine& owner) : owner_(owner) { column_width(34); }
        std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override {
            std::ostringstream out;
            out << "usage: " << owner_.usage_ << "\n";
            if (!app->get_description().empty())
                out << wrapped(app->get_description()) << "\n";
            out << make_positionals(app) << make_groups(app, mode);
            list(out, "Environment", owner_.environment_);
            list(out, "Exit status", owner_.statuses_);
            return out.str();
        }

    private:
        // The text in lines of at most 100 characters, broken between words.
        static std::string wrapped(const std::string& text) {
            std::istringstream words(text);
            std::string out, word;
            std::size_t column = 0;
            while (words >> word) {
                if (column > 0 && column + 1 + word.size() > 100) {
                    out += "\n";
                    column = 0;
                } else if (column > 0) {
                    out += " ";
                    ++column;
                }
                out += word;
                column += word.size();
            }
            return out;
        }
        static void list(std::ostringstream& out, const char* title,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
            if (entries.empty())
                return;
            out << "\n" << title << ":\n";
            for (const auto& [name, meaning] : entries) {
                out << "  " << name;
                out << std::string(name.size() < 32 ? 32 - name.size() : 1, ' ') << meaning << "\n";
            }
        }
        const CommandLine& owner_;
    };

    // CLI11 takes the arguments last first.
    std::optional<int> parseReversed(std::vector<std::string> reversed) {
        try {
            app_.parse(reversed);
        } catch (const CLI::CallForHelp&) {
            std::fputs(help().c_str(), stdout);
            return 0;
        } catch (const CLI::CallForVersion&) {
            std::printf("%s %s\n", programName().c_str(), PROJECT_VERSION_TEXT);
            return 0;
        } catch (const CLI::ExtrasError&) {
            const auto rest = app_.remaining();
            const std::string first = rest.empty() ? std::string("?") : rest.front();
            fail((first.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + first);
            return UsageStatus;
        } catch (const CLI::ParseError& error) {
            fail(error.what());
            return UsageStatus;
        }
        return std::nullopt;
    }

    void fail(const std::string& what) const {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", programName().c_str(), what.c_str(),
                     programName().c_str());
    }

    CLI::App app_;
    std::string usage_;
    std::vector<std::pair<std::string, std::string>> environment_;
    std::vector<std::pair<std::string, std::string>> statuses_;
};

} // namespace cli
