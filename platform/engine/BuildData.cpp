#include "engine/BuildData.h"

#include "engine/Exceptions.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace {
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

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildDataError("cannot read '" + path + "'");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

void BuildData::load(const std::string& directory) {
    clear();
    Store& s = store();
    s.directory = directory;
    const std::string path = directory + "/build.json";
    nlohmann::json j;
    try {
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
        if (j.contains("numbers"))
            for (auto& [k, v] : j.at("numbers").items())
                s.numbers[k] = v.get<double>();
        if (j.contains("screen"))
            Screen::SetResolution(j["screen"].at(0).get<int>(), j["screen"].at(1).get<int>());
        for (auto& n : j.at("scenes")) {
            const std::string name = n.get<std::string>();
            s.sceneNames.push_back(name);
            s.scenes[name] = readFile(directory + "/scenes/" + name + ".json");
        }
    } catch (const nlohmann::json::exception& e) {
        throw BuildDataError(path + ": " + e.what());
    } catch (const BuildDataError& e) {
        throw BuildDataError(path + ": " + e.what());
    }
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
    store().numbers[key] = value;
}

void BuildData::addScene(const std::string& name, const std::string& json) {
    Store& s = store();
    if (!s.scenes.count(name))
        s.sceneNames.push_back(name);
    s.scenes[name] = json;
}

} // namespace engine
