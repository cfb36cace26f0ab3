#pragma once
// Shared set-up of the media, news and slideshow tests: files, layouts copied from
// Miradune's bundle, media records, a window with a navigation controller, and a body
// that the server sends in two halves.
#include "TestHTTPServer.h"
#include "TestHome.h"

#include "MyCoreDataManager.h"
#include "MyMedia.h"
#include "foundation/RunLoop.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ScreenDescription.h"
#include "ui/Window.h"

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

namespace mediatest {

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Miradune's layouts and texts (with Info.json) in the test's bundle.
inline void copyBundleFiles(const TestHome& home, std::initializer_list<const char*> names) {
    for (const char* name : {"it.lproj/Localizable.strings", "Info.json"})
        home.writeFile(home.bundle() + "/" + name, fileBytes(std::string(MIRADUNE_BUNDLE_DIR) + "/" + name));
    for (const char* name : names)
        home.writeFile(home.bundle() + "/" + name, fileBytes(std::string(MIRADUNE_BUNDLE_DIR) + "/" + name));
}

inline std::shared_ptr<MyMedia> mediaRecord(const std::string& id, const std::string& type) {
    auto item = std::static_pointer_cast<MyMedia>(
        MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType(id, "MyMedia"));
    item->setDataType(type);
    return item;
}

// The first half of the body at once, the rest once the gate opens.
inline void serveInTwoHalves(httplib::Response& res, std::shared_ptr<std::string> body, TestGate& gate,
                             const char* contentType) {
    res.set_content_provider(body->size(), contentType,
                             [&gate, body](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0)
                                     gate.waitUntilOpen();
                                 size_t n = offset == 0 ? body->size() / 2 : body->size() - offset;
                                 sink.write(body->data() + offset, n);
                                 return true;
                             });
}

// A key window whose root is a navigation controller on the screen.
struct ScreenWindow {
    void show(const std::shared_ptr<ui::ViewController>& screen) {
        navigation = ui::NavigationController::initWithRootViewController(screen);
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        settle();
    }
    void settle() {
        ns::RunLoop::mainRunLoop().runUntilIdle();
        window->layoutIfNeeded();
    }
    std::string describe() { return ui::ScreenDescription::describe(*window); }

    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::Window> window;
};

} // namespace mediatest
