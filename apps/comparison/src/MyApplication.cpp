/*
 * Supplies the application's fixed choices: its name, first screen, title size, record classes and
 * the event names that end a sync. The functions hold no changeable state.
 */
#include "MyApplication.h"

#include "MyConstants.h"
#include "MyHome2ViewController.h"
#include "MyMedia.h"
#include "MyMedicine.h"
#include "MyNews.h"

#include "store/ManagedObjectModel.h"

namespace MyApplication {

std::string programName() {
    return "miradune";
}

std::shared_ptr<ui::ViewController> makeRootViewController() {
    return std::make_shared<MyHome2ViewController>();
}

double navigationTitleFontSize() {
    return 26;
}

std::optional<ui::Color> imageViewerBackButtonTintColor() {
    return std::nullopt;
}

const std::vector<std::string>& knownEntityNames() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::vector<std::string> names{"MyConstants", "MyMedia", "MyNews", "MyMedicine"};
    return names;
}

// The names given here are the four in knownEntityNames; an entity added to one list belongs in
// the other too.
void registerRecordClasses(cd::ManagedObjectModel& model) {
    model.setManagedObjectClassForEntityName<MyConstants>("MyConstants");
    model.setManagedObjectClassForEntityName<MyMedia>("MyMedia");
    model.setManagedObjectClassForEntityName<MyNews>("MyNews");
    model.setManagedObjectClassForEntityName<MyMedicine>("MyMedicine");
}

const std::vector<std::string>& syncEndEvents() {
    // One completion event and four error events, so a failed sync can count as ended too.
    static const std::vector<std::string> events{
        "EVENT_SYNCH_BASE_DATA_COMPLETED", "EVENT_SYNCH_CONSTANTS_ERROR",   "EVENT_SYNCH_MEDICINE_01_ERROR",
        "EVENT_SYNCH_MEDICINE_02_ERROR",   "EVENT_SYNCH_MEDICINE_03_ERROR",
    };
    return events;
}

} // namespace MyApplication
