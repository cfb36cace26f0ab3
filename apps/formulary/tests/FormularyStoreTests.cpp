// Solvenna's store, queries, update dates, names and addresses.
#include "SolvennaFixture.h"

#include "MyDataManager.h"
#include "MyProductManager.h"
#include "MyUpdateManager.h"

#include "foundation/Calendar.h"

namespace {

// Puts records into the shared store through the fixture's helpers and reads them back through the
// data, product and update managers. Lookups and sorted lists come from the data manager. The
// product manager combines a product's file name and category with a folder constant to form a
// document address, and the update manager keeps one dated constants row per synced table. All of
// these are singletons, so the tests that compare whole lists or expect a missing row count on
// starting with an empty store.
class FormularyStore : public SolvennaFixture {};

} // namespace

// An entity name the store does not know yields a null record instead of a generic one. The casts
// check that products and areas come back as their own classes, which the typed setters used
// elsewhere depend on.
TEST_F(FormularyStore, HoldsTheFiveEntitiesAndGivesIdentifiersToProductsAndAreas) {
    auto store = MyCoreDataManager::instance();
    for (const char* entity : {"MyConstants", "MyMedia", "MyNews", "MyProduct", "MyArea"}) {
        auto record = store->fetchOrCreateEntityWithIDWithType(std::string("id-") + entity, entity);
        ASSERT_TRUE(record) << entity;
        EXPECT_EQ(record->stringValueForKey("entityID"), std::string("id-") + entity);
    }
    EXPECT_FALSE(store->createEntity("MyMedicine"));
    EXPECT_TRUE(std::dynamic_pointer_cast<MyProduct>(store->createEntity("MyProduct")));
    EXPECT_TRUE(std::dynamic_pointer_cast<MyArea>(store->createEntity("MyArea")));
    // Fetch-or-create finds the same record again.
    auto first = store->fetchOrCreateEntityWithIDWithType(std::string("P1"), "MyProduct");
    // This compares shared pointers, so the second call must return the very same object, not an
    // equal copy.
    EXPECT_EQ(store->fetchOrCreateEntityWithIDWithType(std::string("P1"), "MyProduct"), first);
}

// The status match is exact: "DISABLED" and lower-case "enabled" both keep a product out of the
// list, so four of the six remain.
TEST_F(FormularyStore, EnabledProductsByPlainCharacterOrder) {
    addProduct("1", std::string("bravo"));
    addProduct("2", std::string("Zulu"));
    addProduct("3", std::string("Alfa"));
    addProduct("4", std::string("Èlite"));
    addProduct("5", std::string("Charlie"), std::string("ONC"), std::nullopt, "DISABLED");
    addProduct("6", std::string("Delta"), std::string("ONC"), std::nullopt, "enabled");
    MyCoreDataManager::instance()->save();
    auto products = MyDataManager::instance()->allProducts();
    ASSERT_TRUE(products);
    // Upper-case letters sort before lower-case ones, which puts "Zulu" ahead of "bravo", and "È"
    // lies outside ASCII and so comes last. A locale-aware sort would give a different order.
    EXPECT_EQ(namesOf(*products), (std::vector<std::string>{"Alfa", "Zulu", "bravo", "Èlite"}));
    EXPECT_EQ(MyDataManager::instance()->getProduct("3")->name(), std::string("Alfa"));
    EXPECT_FALSE(MyDataManager::instance()->getProduct("missing"));
}

// Two areas share the code "ONC" on purpose, to fix which one a lookup by code returns when codes
// are duplicated.
TEST_F(FormularyStore, AreasByExactCodeAndAllAreasByName) {
    addArea("a1", std::string("ONC"), std::string("Oncologia"), std::string("http://h/onc.pdf"));
    addArea("a2", std::string("CAR"), std::string("Cardiologia"));
    addArea("a3", std::string("ONC"), std::string("Oncologia bis"));
    auto data = MyDataManager::instance();
    ASSERT_TRUE(data->getAreaByCode("ONC"));
    // The area added first wins over a3. The two lookups below show that neither a change of case
    // nor a prefix of the code matches.
    EXPECT_EQ(data->getAreaByCode("ONC")->entityID(), std::string("a1"));
    EXPECT_FALSE(data->getAreaByCode("onc"));
    EXPECT_FALSE(data->getAreaByCode("ON"));
    auto areas = data->allArea();
    ASSERT_TRUE(areas);
    ASSERT_EQ(areas->size(), 3u);
    EXPECT_EQ((*areas)[0]->name(), std::string("Cardiologia"));
    EXPECT_EQ(data->getArea("a2")->code(), std::string("CAR"));

    auto names = MyProductManager::instance();
    EXPECT_EQ(names->getAreaName("ONC"), "Oncologia");
    // An unknown code gives an empty string, not an error. The list address does the same both for
    // an unknown code and for "CAR", which exists but was added without one, so callers can't tell
    // these two apart.
    EXPECT_EQ(names->getAreaName("XYZ"), "");
    EXPECT_EQ(names->getAreaListinoUrl("ONC"), "http://h/onc.pdf");
    EXPECT_EQ(names->getAreaListinoUrl("CAR"), "");
    EXPECT_EQ(names->getAreaListinoUrl("XYZ"), "");
}

// Reading a date that was never saved returns noon UTC on 3 February 2000 and also creates the
// constants row that holds it.
TEST_F(FormularyStore, FiveLastUpdateRowsStartAtTheDefaultDate) {
    auto updates = MyUpdateManager::instance();
    ns::DateComponents c;
    c.year = 2000;
    c.month = 2;
    c.day = 3;
    c.hour = 12;
    c.timeZone = ns::TimeZone::timeZoneWithAbbreviation("UTC");
    auto expected = ns::Calendar().dateFromComponents(c);
    // Ties a constants key to the getter and setter expected to use it, so a pair wired to another
    // table's key shows up in the loop below.
    struct Row {
        const char* key;
        std::function<std::optional<ns::Date>()> get;
        std::function<void(const std::optional<ns::Date>&)> save;
    };
    std::vector<Row> rows{
        {"KEY_LAST_UPDATE_CONSTANTS", [&] { return updates->getLastUpdate_Constants(); },
         [&](const auto& d) { updates->saveLastUpdate_Constants(d); }},
        {"KEY_LAST_UPDATE_AREA", [&] { return updates->getLastUpdate_Area(); },
         [&](const auto& d) { updates->saveLastUpdate_Area(d); }},
        {"KEY_LAST_UPDATE_PRODUCT_01", [&] { return updates->getLastUpdate_Product_01(); },
         [&](const auto& d) { updates->saveLastUpdate_Product_01(d); }},
        {"KEY_LAST_UPDATE_PRODUCT_02", [&] { return updates->getLastUpdate_Product_02(); },
         [&](const auto& d) { updates->saveLastUpdate_Product_02(d); }},
        {"KEY_LAST_UPDATE_PRODUCT_03", [&] { return updates->getLastUpdate_Product_03(); },
         [&](const auto& d) { updates->saveLastUpdate_Product_03(d); }},
    };
    double later = 1714000000;
    for (const auto& row : rows) {
        // The order of these three checks matters: the row must be missing before the getter runs
        // and present after it. Saving first would hide whether the getter creates it.
        EXPECT_FALSE(MyDataManager::instance()->getConstants(row.key)) << row.key;
        EXPECT_EQ(row.get(), expected) << row.key;
        EXPECT_TRUE(MyDataManager::instance()->getConstants(row.key)) << row.key;
        row.save(ns::Date::dateWithTimeIntervalSince1970(later));
        // Each row gets a different date, 60 seconds after the one before: constants 1714000000,
        // area 1714000060, and so on up to 1714000240 for the third product table. The final
        // checks wait until all five are saved, because a shared key would by then have been
        // overwritten by a later row.
        later += 60;
    }
    // Each row keeps its own date.
    EXPECT_EQ(updates->getLastUpdate_Area(), ns::Date::dateWithTimeIntervalSince1970(1714000060));
    EXPECT_EQ(updates->getLastUpdate_Product_03(), ns::Date::dateWithTimeIntervalSince1970(1714000240));
}

// An address is either the stored file itself, when that is already a full address, or the folder
// constant, the lower-cased category and the file joined together. The same cases serve pictures
// and documents, which differ in the folder constant they use.
TEST_F(FormularyStore, DocumentAddressesFromFullAddressesOrTheFolder) {
    addConstant("MEDIA_IMAGE_FOLDER_PATH", std::string("http://files.test/img/"));
    addConstant("MEDIA_RCP_FOLDER_PATH", std::string("http://files.test/rcp/"));
    struct Case {
        std::optional<std::string> file;
        std::optional<std::string> category;
        // Expected picture address, where an empty string means that no address can be made. The
        // document address is derived from it in the loop.
        std::string image;
    };
    // A percent sign survives only when two hex digits follow it: "%20" stays, while "50%.png"
    // becomes "50%25.png" and "%4g%a" becomes "%254g%25a". Letters outside ASCII are encoded byte
    // by byte as UTF-8, so "è" turns into "%C3%A8". Dot segments are recognised in escaped form
    // too, in either case, and also when they come from the category, whereas "..b" is an ordinary
    // name.
    const Case cases[] = {
        {std::string("pic.png"), std::string("ONC"), "http://files.test/img/onc/pic.png"},
        {std::string("http://other.test/a.png"), std::string("ONC"), "http://other.test/a.png"},
        {std::string("HTTP://other.test/a.png"), std::string("ONC"), "HTTP://other.test/a.png"},
        // A full https address is no longer glued onto the folder.
        {std::string("https://secure.test/a.png"), std::string("ONC"), "https://secure.test/a.png"},
        {std::string("Https://secure.test/a.png"), std::string("ONC"), "Https://secure.test/a.png"},
        // "http:" elsewhere in a file name does not make it an address.
        {std::string("see-http:x.png"), std::string("ONC"), "http://files.test/img/onc/see-http:x.png"},
        // Blanks around a full address are not part of it.
        {std::string(" http://other.test/z.pdf"), std::string("ONC"), "http://other.test/z.pdf"},
        {std::string("\thttps://other.test/z.pdf \r\n"), std::string("ONC"), "https://other.test/z.pdf"},
        // A raw blank inside a full address is encoded; its query stays.
        {std::string("http://other.test/a b.pdf?v=1"), std::string("ONC"), "http://other.test/a%20b.pdf?v=1"},
        // Only what an address cannot hold is encoded; an existing escape and
        // the reserved characters stay as written.
        {std::string("doc.pdf?x=1"), std::string("ONC"), "http://files.test/img/onc/doc.pdf?x=1"},
        {std::string("a b#c&d;e,f+g@h!.png"), std::string("ONC"),
         "http://files.test/img/onc/a%20b#c&d;e,f+g@h!.png"},
        {std::string("vèlo%20x.png"), std::string("Car Dio"),
         "http://files.test/img/car%20dio/v%C3%A8lo%20x.png"},
        {std::string("50%.png"), std::string("ONC"), "http://files.test/img/onc/50%25.png"},
        {std::string("%4g%a.png"), std::string("ONC"), "http://files.test/img/onc/%254g%25a.png"},
        {std::string("a\tb\x7f\"<>\\^`{|}.png"), std::string("ONC"),
         "http://files.test/img/onc/a%09b%7F%22%3C%3E%5C%5E%60%7B%7C%7D.png"},
        {std::string("sub/pic.png"), std::string("ONC"), "http://files.test/img/onc/sub/pic.png"},
        // A "." or ".." segment makes no address.
        {std::string("../secret.png"), std::string("ONC"), ""},
        {std::string("a/./b.png"), std::string("ONC"), ""},
        {std::string("pic.png"), std::string(".."), ""},
        {std::string("%2e%2E/secret.png"), std::string("ONC"), ""},
        {std::string("a/.%2E/b.png"), std::string("ONC"), ""},
        {std::string("a/..b/c.png"), std::string("ONC"), "http://files.test/img/onc/a/..b/c.png"},
    };
    auto manager = MyProductManager::instance();
    int i = 0;
    for (const auto& c : cases) {
        // Every case gets its own identifier, so no fields carry over from the case before.
        auto product = addProduct("p" + std::to_string(i++), std::string("X"), c.category);
        product->setImageUrl(c.file);
        EXPECT_EQ(manager->getCompleteImageUrl(product), c.image) << c.file.value_or("(none)");
        product->setRcpUrl(c.file);
        std::string rcp = c.image;
        // The picture folder's address is 22 characters long, so substr(22) leaves the category
        // and file, such as "onc/pic.png", to go behind the document folder. Full addresses and
        // empty results don't begin with that folder and are expected unchanged.
        if (rcp.rfind("http://files.test/img/", 0) == 0)
            rcp = "http://files.test/rcp/" + rcp.substr(22);
        EXPECT_EQ(manager->getCompletePdfUrl(product), rcp) << c.file.value_or("(none)");
    }
}

// Without a folder constant a bare file name can't be resolved and gives an empty string, while a
// full address needs no folder and still works.
TEST_F(FormularyStore, NoFolderConstantMeansNoAddressAndFullNamesJoinWithOneSpace) {
    auto product = addProduct("p", std::string("Oncavir"), std::string("ONC"), std::string("50 mg"));
    product->setRcpUrl(std::string("oncavir.pdf"));
    product->setImageUrl(std::string("http://h/p.png"));
    auto manager = MyProductManager::instance();
    EXPECT_EQ(manager->getCompletePdfUrl(product), "");
    EXPECT_EQ(manager->getCompleteImageUrl(product), "http://h/p.png");
    EXPECT_EQ(manager->getProductFullName(product), "Oncavir 50 mg");
    product->setNameDetails(std::nullopt);
    // The joining space stays even when there are no details, so the name ends in a blank.
    EXPECT_EQ(manager->getProductFullName(product), "Oncavir ");
}

// Availability has to agree with what the address builder can produce: a field that is missing,
// empty, the word "null" in any case or a dot-segment path counts as no document.
TEST_F(FormularyStore, OneTestForEveryDocumentAddress) {
    addConstant("MEDIA_RCP_FOLDER_PATH", std::string("http://files.test/rcp/"));
    struct Case {
        std::optional<std::string> field;
        bool available;
    };
    // The last two rows hold blanks around or inside a full address. They count for a product's
    // document, whose address gets trimmed and encoded, but not for a price list.
    const Case cases[] = {
        {std::nullopt, false},
        {std::string(""), false},
        {std::string("null"), false},
        {std::string("NuLL"), false},
        {std::string("doc.pdf"), true},
        {std::string("http://h.test/doc.pdf"), true},
        {std::string("../doc.pdf"), false},
        {std::string(" http://h.test/doc.pdf\n"), true},
        {std::string("http://h.test/a b.pdf"), true},
    };
    auto manager = MyProductManager::instance();
    int i = 0;
    for (const auto& c : cases) {
        auto product = addProduct("p" + std::to_string(i), std::string("X"));
        product->setRcpUrl(c.field);
        EXPECT_EQ(manager->hasRcp(product), c.available) << c.field.value_or("(none)");
        // A price list is used as stored: only a full address is one.
        auto area = addArea("a" + std::to_string(i++), std::string("C"), std::string("N"), c.field);
        // Of the nine rows just one passes for a price list, the plain full address. "doc.pdf"
        // fails because no folder is applied to lists, and the rows with blanks fail because
        // nothing trims or encodes them.
        bool listino = c.available && c.field && MyProductManager::isFullAddress(*c.field) &&
                       c.field->find_first_of(" \n") == std::string::npos;
        EXPECT_EQ(manager->hasListino(area), listino) << c.field.value_or("(none)");
    }
    EXPECT_FALSE(manager->hasListino(nullptr));
    // A scheme with no host behind it is not usable, and neither is an address with a raw blank. A
    // port is accepted.
    EXPECT_FALSE(MyProductManager::isUsableAddress("http://"));
    EXPECT_FALSE(MyProductManager::isUsableAddress("http://h/a b.pdf"));
    EXPECT_TRUE(MyProductManager::isUsableAddress("https://h:8/a.pdf"));
}
