// store-demo [--home DIR]: opens the application's store in a home (a fresh
// temporary folder unless given), writes a few constants and medicines
// through MyCoreDataManager, saves, reads them back through MyDataManager and
// prints them.

#include "MyConstants.h"
#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyMedicine.h"
#include "MyUpdateManager.h"

#include "cli/CommandLine.h"
#include "foundation/Bundle.h"
#include "foundation/DateFormatter.h"
#include "foundation/Sandbox.h"
#include "foundation/TimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// T and the type string must name the same class: the cast gives a null pointer for an entity of
// another class, and the callers use the result at once.
template <class T> std::shared_ptr<T> fetchOrCreate(const std::string& id, const std::string& type) {
    return std::dynamic_pointer_cast<T>(
        MyCoreDataManager::instance()->fetchOrCreateEntityWithIDWithType(id, type));
}

// The ids are fixed, so every run on the same home asks for the same seven entities.
void writeRecords() {
    struct {
        const char* id;
        const char* key;
        const char* value;
        bool flag;
    } constants[] = {
        {"c1", "PASSWORD_NEEDED", nullptr, true},
        {"c2", "PASSWORD_NEEDED_STRING", "alpha;beta", false},
        {"c3", "KEY_SERVER_COLOR_BACKGROUND", "#1A2B3C", false},
    };
    for (const auto& c : constants) {
        auto constant = fetchOrCreate<MyConstants>(c.id, "MyConstants");
        constant->setKey(c.key);
        // Building a std::string from a null pointer is undefined, so c1 skips the setter and
        // carries only its flag.
        if (c.value)
            constant->setValueString(std::string(c.value));
        constant->setValueBoolean(c.flag);
        constant->setStatus("ENABLED");
    }
    struct {
        const char* id;
        const char* name;
        const char* owner;
        // Prices are texts with a decimal comma. The rows cover a plain one, one with a grouping
        // dot and one without decimals, and printRecords shows each listed text beside its
        // getPriceFloat value.
        const char* price;
        // The id of another row, not its name; the rows pair up as m1 with m2 and m3 with m4.
        // Links are looked up only in printRecords, so m1 may name m2 before m2 has been fetched.
        const char* competitor;
        // Only m4 is DISABLED, yet m3 names it as competitor, so the listing also shows what a
        // link to a disabled medicine gives.
        const char* status;
    } medicines[] = {
        {"m1", "Kardiol 20 mg", "KV", "12,50", "m2", "ENABLED"},
        {"m2", "Brandicor 20 mg", "Brand", "18,90", "m1", "ENABLED"},
        {"m3", "Amlovast 5 mg", "KV", "1.234,50", "m4", "ENABLED"},
        {"m4", "Norvastin 5 mg", "Brand", "7", "m3", "DISABLED"},
    };
    for (const auto& m : medicines) {
        auto medicine = fetchOrCreate<MyMedicine>(m.id, "MyMedicine");
        medicine->setName(m.name);
        medicine->setOwner(m.owner);
        medicine->setPrice(m.price);
        medicine->setCompetitor(m.competitor);
        medicine->setStatus(m.status);
        medicine->setDesc("Tablets");
    }
    // One save after both loops covers the constants and the medicines together.
    MyCoreDataManager::instance()->save();
}

void printRecords() {
    auto data = MyDataManager::instance();
    std::printf("Constants:\n");
    // MISSING is not among the keys written above and is there to show the branch for a constant
    // that isn't found.
    for (const char* key :
         {"PASSWORD_NEEDED", "PASSWORD_NEEDED_STRING", "KEY_SERVER_COLOR_BACKGROUND", "MISSING"}) {
        auto constant = data->getConstants(key);
        if (!constant) {
            std::printf("  %-28s (none)\n", key);
            continue;
        }
        // The boolean has three states: absent, YES and NO, so presence is tested before the value
        // is read. The temporary string behind c_str() lives until the printf call has finished.
        std::printf("  %-28s string=%s boolean=%s\n", key, constant->valueString().value_or("(none)").c_str(),
                    constant->valueBoolean() ? (*constant->valueBoolean() ? "YES" : "NO") : "(none)");
    }
    std::printf("Enabled medicines by name:\n");
    // value_or returns the vector by value, so the loop keeps it alive after the optional is gone.
    // Without a result the loop prints no rows.
    for (const auto& medicine : data->allMedicine().value_or(std::vector<std::shared_ptr<MyMedicine>>{})) {
        auto counterpart = data->getMedicine(medicine->competitor().value_or(""));
        std::printf("  %-4s %-18s owner %-6s price %-9s = %9.2f  counterpart %s\n",
                    medicine->entityID().value_or("").c_str(), medicine->name().value_or("").c_str(),
                    medicine->owner().value_or("").c_str(), medicine->price().value_or("").c_str(),
                    medicine->getPriceFloat(),
                    counterpart ? counterpart->name().value_or("").c_str() : "(none)");
    }
    auto lastUpdate = MyUpdateManager::instance()->getLastUpdate_Constants();
    ns::DateFormatter formatter;
    // The quoted UTC is literal text and does not follow the formatter's zone, so the zone set
    // below has to agree with it.
    formatter.setDateFormat("yyyy-MM-dd HH:mm:ss 'UTC'");
    if (auto utc = ns::TimeZone::timeZoneWithName("UTC"))
        formatter.setTimeZone(*utc);
    std::printf("Last update of BK_CONSTANTS: %s\n",
                lastUpdate ? formatter.stringFromDate(*lastUpdate).c_str() : "(none)");
}

} // namespace

int main(int argc, char** argv) {
    cli::CommandLine line("store-demo [--home DIR]",
                          "Opens Miradune's store in a home, writes a few constants and medicines through "
                          "MyCoreDataManager, saves, reads them back through MyDataManager and prints them.");
    std::string home;
    line.app()
        .add_option("--home", home,
                    "the home whose Documents/MyDatabase.sqlite is used (default: a new "
                    "folder store-demo-XXXXXX in the temporary folder, kept)")
        ->type_name("DIR");
    line.exitStatus(0, "the records were written and read back");
    line.exitStatus(1, "no home folder could be made, or the store cannot be opened");
    line.exitStatus(2, "a wrong command line");
    // A value here means the run ends now with that status; an empty result means carry on.
    if (auto status = line.parse(argc, argv))
        return *status;
    if (home.empty()) {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // afterwards pattern holds the path of the folder it made.
        std::string pattern = (std::filesystem::temp_directory_path() / "store-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("store-demo: mkdtemp");
            return 1;
        }
        home = pattern;
    }
    // The home and the bundle path are set before the first call to MyCoreDataManager::instance(),
    // since the store is to be opened below this home. Keep them ahead of any use of the managers.
    ns::Sandbox::setHome(home);
    ns::Bundle::setMainBundlePath(MIRADUNE_BUNDLE_DIR);

    auto manager = MyCoreDataManager::instance();
    std::printf("Store: %s/MyDatabase.sqlite\n", manager->applicationDocumentsDirectory().c_str());
    // Checked before any record is touched. The path has already been printed, so a failed run
    // still shows which store was meant.
    if (!manager->hasStore()) {
        std::fprintf(stderr, "store-demo: the store cannot be opened (see the log above)\n");
        return 1;
    }
    writeRecords();
    printRecords();
    return 0;
}
