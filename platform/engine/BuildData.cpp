/*
 * Loads a build folder into one process-wide store and serves scenes, tags, texts and numbers from
 * it. load empties the store, parses build.json, fills the tables, checks declared numbers,
 * applies the screen size, reads the scene files and finally instantiates each scene as a test.
 * Number ranges sit in a separate table and have to be declared before load for it to enforce
 * them. Functions that return references hand out the store's own data, which clear or another
 * load replaces.
 */
#include "engine/BuildData.h"

#include "engine/Exceptions.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {
// sceneNames keeps the order of the build's list, which the sorted scenes map would lose.
struct Store {
    std::string directory;
    std::vector<std::string> sceneNames;
    std::map<std::string, std::string> scenes;
    std::vector<std::string> tags;
    std::map<std::string, std::string> texts;
    std::map<std::string, double> numbers;
};
Store& store() {
    static Store s;
    return s;
}

struct NumberRange {
    double minimum, maximum;
    bool whole;
};
std::map<std::string, NumberRange>& declaredNumbers() {
    static std::map<std::string, NumberRange> ranges;
    return ranges;
}

// A key without a declaration passes with whatever value it has.
void checkNumber(const std::string& key, double value) {
    auto it = declaredNumbers().find(key);
    if (it == declaredNumbers().end())
        return;
    const NumberRange& r = it->second;
    // The range test is negated so that NaN, which fails both comparisons, is refused too. With a
    // whole range from 1 to 10, 2.5 is refused because trunc gives 2.
    if (!(value >= r.minimum && value <= r.maximum) || (r.whole && value != std::trunc(value))) {
        std::ostringstream range;
        range << (r.whole ? "a whole number" : "a number") << " from " << r.minimum << " to " << r.maximum;
        throw BuildDataError("number '" + key + "' must be " + range.str());
    }
}

// The screen's size: two whole numbers of pixels that an int holds.
std::pair<int, int> screenSize(const nlohmann::json& screen) {
    // A value that is not a number counts as 0, which the minimum of 1 then rejects with the same
    // message.
    auto pixels = [](const nlohmann::json& n) { return n.is_number() ? n.get<double>() : 0.0; };
    const bool valid = screen.is_array() && screen.size() == 2 &&
                       std::all_of(screen.begin(), screen.end(), [&](const nlohmann::json& n) {
                           const double d = pixels(n);
                           return d >= 1 && d <= 16384 && d == std::trunc(d);
                       });
    if (!valid)
        throw BuildDataError("'screen' takes two whole numbers of pixels from 1 to 16384");
    return {static_cast<int>(pixels(screen[0])), static_cast<int>(pixels(screen[1]))};
}

std::string readFile(const std::string& path) {
    // With ec, a failed check counts as not a folder instead of throwing, and the open below then
    // reports the problem.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw BuildDataError("cannot read '" + path + "': it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildDataError("cannot read '" + path + "'");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

void BuildData::load(const std::string& directory) {
    // Earlier data goes first, so a load that throws does not bring the previous build back.
    clear();
    Store& s = store();
    s.directory = directory;
    const std::string path = directory + "/build.json";
    nlohmann::json j;
    try {
        // A BuildDataError from readFile passes the handler below unchanged, as it already names
        // the path.
        j = nlohmann::json::parse(readFile(path));
    } catch (const nlohmann::json::exception& e) {
        throw BuildDataError(path + ": " + e.what());
    }
    try {
        for (auto& [k, v] : j.items())
            if (k != "scenes" && k != "tags" && k != "texts" && k != "numbers" && k != "screen")
                throw BuildDataError("unknown entry '" + k + "'");
        if (j.contains("tags"))
            for (auto& t : j.at("tags"))
                s.tags.push_back(t.get<std::string>());
        if (j.contains("texts"))
            for (auto& [k, v] : j.at("texts").items())
                s.texts[k] = v.get<std::string>();
        // Goes through setNumber so that declared ranges are checked while loading.
        if (j.contains("numbers"))
            for (auto& [k, v] : j.at("numbers").items())
                setNumber(k, v.get<double>());
        // setNumber sees only the numbers that are present, so missing ones need this second
        // check.
        for (const auto& [key, range] : declaredNumbers())
            if (!s.numbers.count(key))
                throw BuildDataError("the build has no number named '" + key + "'");
        // Without this entry the current resolution stays as it is; clear does not reset it
        // either.
        if (j.contains("screen")) {
            const auto [width, height] = screenSize(j.at("screen"));
            Screen::SetResolution(width, height);
        }
        // at throws on an absent key, which makes the scene list required, unlike the optional
        // entries above.
        for (auto& n : j.at("scenes")) {
            const std::string name = n.get<std::string>();
            s.sceneNames.push_back(name);
            s.scenes[name] = readFile(directory + "/scenes/" + name + ".json");
        }
    } catch (const nlohmann::json::exception& e) {
        throw BuildDataError(path + ": " + e.what());
    } catch (const BuildDataError& e) {
        // Checks inside the try name only the entry at fault, so the path is put in front here.
        throw BuildDataError(path + ": " + e.what());
    }
    // Runs once all scene sources are stored, and outside the try, so errors from here do not get
    // build.json's path in front.
    for (const auto& name : s.sceneNames)
        SceneLoader::instantiate(name); // validation; the objects are dropped
}

void BuildData::clear() {
    store() = Store{};
}
const std::string& BuildData::directory() {
    return store().directory;
}
std::string BuildData::documentsFolder() {
    return store().directory + "/documents";
}
const std::vector<std::string>& BuildData::sceneNames() {
    return store().sceneNames;
}
bool BuildData::hasScene(const std::string& name) {
    return store().scenes.count(name) > 0;
}

const std::string& BuildData::sceneSource(const std::string& name) {
    auto it = store().scenes.find(name);
    if (it == store().scenes.end())
        throw BuildDataError("no scene named '" + name + "' in the build");
    return it->second;
}

const std::vector<std::string>& BuildData::tags() {
    return store().tags;
}

std::string BuildData::text(const std::string& key) {
    auto it = store().texts.find(key);
    if (it == store().texts.end())
        throw BuildDataError("the build has no text named '" + key + "'");
    return it->second;
}

bool BuildData::hasText(const std::string& key) {
    return store().texts.count(key) > 0;
}

double BuildData::number(const std::string& key) {
    auto it = store().numbers.find(key);
    if (it == store().numbers.end())
        throw BuildDataError("the build has no number named '" + key + "'");
    return it->second;
}

void BuildData::setText(const std::string& key, const std::string& value) {
    store().texts[key] = value;
}
void BuildData::setNumber(const std::string& key, double value) {
    checkNumber(key, value);
    store().numbers[key] = value;
}

// Declaring a key again replaces its range. A number already stored is not checked again until it
// is set or loaded.
void BuildData::declareNumber(const std::string& key, double minimum, double maximum, bool whole) {
    declaredNumbers()[key] = {minimum, maximum, whole};
}

void BuildData::addScene(const std::string& name, const std::string& json) {
    Store& s = store();
    // Replacing a scene keeps its place in the list and adds no second entry for the name.
    if (!s.scenes.count(name))
        s.sceneNames.push_back(name);
    s.scenes[name] = json;
}

} // namespace engine
