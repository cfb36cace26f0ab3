#pragma once

#include <string>
#include <vector>

namespace engine {

// The build's data folder: build.json (scene list, tags, texts and numbers, settings) and one
// file per scene under scenes/, documents under documents/ (format: docs/engine-build.md).
struct BuildData {
    // Reads the folder and test-loads every scene; a malformed file raises BuildDataError.
    static void load(const std::string& directory);
    static void clear();
    static const std::string& directory();
    static std::string documentsFolder();

    static const std::vector<std::string>& sceneNames();
    static bool hasScene(const std::string& name);
    static const std::string& sceneSource(const std::string& name);
    static const std::vector<std::string>& tags();

    // Named texts and numbers of the build; a missing name raises BuildDataError.
    static std::string text(const std::string& key);
    static double number(const std::string& key);
    static bool hasText(const std::string& key);

    // A number the scripts rely on and the range it must lie in (a whole number when whole is
    // set): from then on load refuses a build where it is missing or out of range, and setNumber
    // refuses a value out of range (BuildDataError). Declarations outlive clear().
    static void declareNumber(const std::string& key, double minimum, double maximum, bool whole = false);

    // Tests and tools: set data without files.
    static void setText(const std::string& key, const std::string& value);
    static void setNumber(const std::string& key, double value);
    static void addScene(const std::string& name, const std::string& json);
};

} // namespace engine
