#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Builds a scene's objects from its build data, detached from the engine (no message sent yet):
// every object of the scene, parents before their children.
// An unknown component type, field, method or tag, or an unresolved reference, raises
// BuildDataError naming the scene and the place.
class SceneLoader {
public:
    static std::vector<std::shared_ptr<GameObject>> instantiate(const std::string& sceneName);
    static std::vector<std::shared_ptr<GameObject>> instantiateSource(const std::string& sceneName,
                                                                      const std::string& json);

private:
    class Builder;
};

} // namespace engine
