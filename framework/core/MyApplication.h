#pragma once

#include "ui/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cd {
class ManagedObjectModel;
}
namespace ui {
class ViewController;
}

// What sets one native application apart where the framework's behaviour is
// otherwise the same: each application defines these in its own
// MyApplication.cpp, and the framework's classes ask them instead of being
// copied.
namespace MyApplication {

// The program's name, as its command line and messages show it.
std::string programName();

// The screen at the bottom of the main navigation controller at launch.
std::shared_ptr<ui::ViewController> makeRootViewController();

// The point size of the bold navigation-bar title before it shrinks to fit.
double navigationTitleFontSize();

// The tint of the image viewer's back button; nothing keeps the window's.
std::optional<ui::Color> imageViewerBackButtonTintColor();

// The store's entities that get their backend identifier on creation, in
// the order they are tested.
const std::vector<std::string>& knownEntityNames();

// Maps each entity of the data model to its record class.
void registerRecordClasses(cd::ManagedObjectModel& model);

// The events that end a run of the application's sync chain: the whole
// chain done, or the first table that failed.
const std::vector<std::string>& syncEndEvents();

} // namespace MyApplication
