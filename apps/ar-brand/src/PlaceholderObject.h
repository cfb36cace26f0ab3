#pragma once

// An empty placeholder class of the scene scripts.
class PlaceholderObject {
public:
    PlaceholderObject() = default;
};
