/*
 * Supplies what sets this application apart for the code it shares: its name, first screen, look,
 * record classes and sync events. The functions keep no changing state.
 */
#include "MyApplication.h"

#include "MyArea.h"
#include "MyConstants.h"
#include "MyMedia.h"
#include "MyNews.h"
#include "MyProduct.h"
#include "MyProductSearchViewController.h"

#include "store/ManagedObjectModel.h"

namespace MyApplication {

std::string programName() {
    return "solvenna";
}

std::shared_ptr<ui::ViewController> makeRootViewController() {
    return std::make_shared<MyProductSearchViewController>();
}

double navigationTitleFontSize() {
    return 20;
}

std::optional<ui::Color> imageViewerBackButtonTintColor() {
    return ui::Color::blackColor();
}

// Built once on first use, so the returned reference stays valid.
const std::vector<std::string>& knownEntityNames() {
    static const std::vector<std::string> names{"MyConstants", "MyMedia", "MyNews", "MyProduct", "MyArea"};
    return names;
}

// Ties each entity name to its C++ class. The names match knownEntityNames, so a new entity
// belongs in both places.
void registerRecordClasses(cd::ManagedObjectModel& model) {
    model.setManagedObjectClassForEntityName<MyConstants>("MyConstants");
    model.setManagedObjectClassForEntityName<MyMedia>("MyMedia");
    model.setManagedObjectClassForEntityName<MyNews>("MyNews");
    model.setManagedObjectClassForEntityName<MyProduct>("MyProduct");
    model.setManagedObjectClassForEntityName<MyArea>("MyArea");
}

// One event for success and five for errors: a sync that fails at one of these steps has ended
// too.
const std::vector<std::string>& syncEndEvents() {
    static const std::vector<std::string> events{
        "EVENT_SYNCH_BASE_DATA_COMPLETED", "EVENT_SYNCH_CONSTANTS_ERROR",  "EVENT_SYNCH_AREA_ERROR",
        "EVENT_SYNCH_PRODUCT_01_ERROR",    "EVENT_SYNCH_PRODUCT_02_ERROR", "EVENT_SYNCH_PRODUCT_03_ERROR",
    };
    return events;
}

} // namespace MyApplication
