#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Builds a scene's objects from its build data, detached from the engine (no message sent yet):
// every object of the scene, parents before their children.
// An unknown component type, field, method or tag, an unresolved reference, a value of the wrong
// kind or objects nested too deep raise BuildDataError naming the scene and the place.
class SceneLoader {
public:
    // Objects nested deeper than this are a load error (the hierarchy is walked recursively).
    static constexpr int MaximumDepth = 100;

    static std::vector<std::shared_ptr<GameObject>> instantiate(const std::string& sceneName);
    static std::vector<std::shared_ptr<GameObject>> instantiateSource(const std::string& sceneName,
                                                                      const std::string& json);

private:
    class Builder;
};

} // namespace engine
