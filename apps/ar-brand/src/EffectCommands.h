#pragma once

#include "engine/GameObject.h"

#include <iosfwd>
#include <string>
#include <vector>

class ScriptRunner;

// The script commands of the effect scenes (docs/engine-build.md): keys, the pointer and mouse
// buttons, axes, the immediate-mode GUI's buttons and text field, copies from the effect pool,
// and prints of the GUI, the live copies and the time.
namespace EffectCommands {

// Runs the command when it is one of these; answers false for another command.
bool execute(const std::vector<std::string>& words, const std::string& line, ScriptRunner& runner,
             std::ostream& out);
// Prints "gui", "copies" or "time"; answers false for anything else.
bool print(const std::string& what, std::ostream& out);
// What an object's print adds for its particle system, light and screen text.
std::string details(const engine::Ref<engine::GameObject>& go);

} // namespace EffectCommands
