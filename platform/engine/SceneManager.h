#pragma once

#include <string>

namespace engine {

struct Scene {
    std::string name;
};

// Scene changes by name: the current scene is replaced at the start of the next frame
// (single mode); static fields of scripts are untouched.
struct SceneManager {
    static void LoadScene(const std::string& name);
    static Scene GetActiveScene();
};

} // namespace engine
