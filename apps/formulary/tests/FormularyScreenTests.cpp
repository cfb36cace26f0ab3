// Solvenna's screens in a window: the product search with its pictures, the
// product detail with its document and e-mail, the areas, the home variant.
#include "SolvennaFixture.h"
#include "SyncTestSupport.h"

#include "MyDataManager.h"
#include "MyHome2ViewController.h"
#include "MyPasswordLockViewController.h"
#include "MyPdfReaderViewController.h"
#include "MyProductAreaChooserViewController.h"
#include "MyProductAreaSearchViewController.h"
#include "MyProductSearchViewController.h"
#include "MyProductTableViewCell.h"
#include "MyProductViewController.h"
#include "MySystem.h"
#include "ProductListTable.h"

#include "foundation/Error.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertController.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

#include <filesystem>

namespace {

// Paths below the sample folders, with the "onc/" subfolder. The product records hold the bare
// file names instead.
const std::string Picture = "onc/oncavir-50-mg-compresse-rivestite.png";
const std::string Document = "onc/oncavir-50-mg-compresse-rivestite.pdf";

// Adds a file server to the screen fixture for the tests that download something. Such a test
// calls serveFiles first, because the folder constants and the address used in records and
// expected links are set there. Tests that work from stored data alone leave it out.
class FormularyScreens : public SolvennaScreenFixture {
protected:
    // The sample backend serving Solvenna's sample files (through a pass-through,
    // which lets go of the program's kept-alive connections at once), and the
    // folder constants pointing at it.
    void serveFiles() {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it.
        std::string upstream = backend.start(BACKEND_SERVER_PROGRAM, SOLVENNA_SAMPLE_DATA);
        ASSERT_FALSE(upstream.empty());
        address = proxy.start(upstream);
        // The paths appended below start with a slash, so a base that ends in one would give
        // "//files/images/".
        if (address.back() == '/')
            address.pop_back();
        addConstant("MEDIA_IMAGE_FOLDER_PATH", address + "/files/images/");
        addConstant("MEDIA_RCP_FOLDER_PATH", address + "/files/rcp/");
    }
    // Lets the downloads on their way end.
    void waitForDownloads() { ASSERT_TRUE(run("wait-idle")); }
    // The two addresses are bare file names. With the area code "ONC" they resolve to the folder
    // constant, then "onc/", then the name, as the link in the mail test spells out.
    std::shared_ptr<MyProduct> oncavir() {
        auto p = addProduct("P1", std::string("Oncavir"), std::string("ONC"), std::string("50 mg compresse"));
        p->setImageUrl(std::string("oncavir-50-mg-compresse-rivestite.png"));
        p->setRcpUrl(std::string("oncavir-50-mg-compresse-rivestite.pdf"));
        return p;
    }
    // The composer presented over the screen's navigation, if any.
    std::shared_ptr<ui::MailComposeViewController> composer() {
        return std::dynamic_pointer_cast<ui::MailComposeViewController>(
            navigation->presentedViewController());
    }
    // The reader presented over the screen's navigation, if any.
    std::shared_ptr<MyPdfReaderViewController> reader() {
        return std::dynamic_pointer_cast<MyPdfReaderViewController>(navigation->presentedViewController());
    }
    // The files come in no set order, so a test should check the count before it reads entry 0.
    // With the error code passed in, a folder that does not exist yet gives an empty list instead
    // of an exception.
    std::vector<std::string> outbox() {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(testHome.home() + "/Library/Mail/Outbox", ec))
            files.push_back(entry.path().string());
        return files;
    }

    BackendServerProcess backend;
    // Declared after the backend and therefore destroyed before it, so the proxy never outlives
    // the server it forwards to.
    synctest::RecordingProxy proxy;
    std::string address;
};

} // namespace

TEST_F(FormularyScreens, SearchShowsTheOverlayUntilTheFirstSyncAndThenEveryProduct) {
    auto search = std::make_shared<MyProductSearchViewController>();
    show(search);
    // Showing the screen starts one sync, which stays open until the test calls finish on the
    // adapter. That lets the test look at the screen while the sync is running.
    EXPECT_EQ(adapter->starts, 1);
    EXPECT_TRUE(search->productsToShow().empty());
    // The overlay is delayed: it is still hidden after 0.25 and visible at 0.35, so a quick sync
    // would end without a flash of it.
    advance(0.25);
    EXPECT_FALSE(search->overlay().hud()->isShown());
    advance(0.1);
    EXPECT_TRUE(shows("Aggiornamento in corso..."));
    EXPECT_TRUE(shows("SOLVENNA"));

    // The sync brings products; its end (an error too) shows them all, whatever the field holds.
    addProduct("2", std::string("Zeta"));
    addProduct("1", std::string("Alfa"), std::string("CAR"), std::string("fiale"));
    // Disabled, so the expected lists below leave it out although it arrives with the others.
    addProduct("3", std::string("Nascosto"), std::string("ONC"), std::nullopt, "DISABLED");
    addConstant("BACKEND_AIFA_LABEL", std::string("Testo del server"));
    ASSERT_TRUE(run("focus @searchBar"));
    ASSERT_TRUE(run("type ze"));
    // The sync ends with an error on purpose: the overlay must still go, and the first download
    // must still count as done.
    adapter->finish(ns::Error::emptyError());
    advance(0.5);
    EXPECT_FALSE(search->overlay().hud()->isShown());
    EXPECT_TRUE(MySystem::isDownloadEverythingOnce());
    // The field holds "ze", which would match Zeta alone, yet both are listed. They come in name
    // order, not in the order they were added.
    EXPECT_EQ(namesOf(search->productsToShow()), (std::vector<std::string>{"Alfa", "Zeta"}));
    // The regulatory text is read only when the screen loads.
    EXPECT_FALSE(shows("Testo del server"));

    // Deleting one character leaves "z". Both products are still expected, although Alfa has no z,
    // so a single character does not filter.
    ASSERT_TRUE(run("type \\b"));
    EXPECT_EQ(search->productsToShow().size(), 2u);
    // This replaces the "z" with "fi", which is found in Alfa's details, "fiale", and not in its
    // name.
    ASSERT_TRUE(run("type \\bfi"));
    EXPECT_EQ(namesOf(search->productsToShow()), (std::vector<std::string>{"Alfa"}));

    // The next launch: no overlay, the server's text.
    auto next = std::make_shared<MyProductSearchViewController>();
    show(next);
    advance(1);
    // Stricter than the check above: there the overlay existed and was hidden, here it was never
    // created.
    EXPECT_FALSE(next->overlay().hud());
    EXPECT_TRUE(shows("Testo del server"));
    adapter->finish();
}

TEST_F(FormularyScreens, RowsFetchAPictureOnceAndThenReadItFromTheStore) {
    serveFiles();
    oncavir();
    addProduct("P2", std::string("Senza"), std::string("ONC"));                       // no address
    addProduct("P3", std::string("Mancante"))->setImageUrl(std::string("manca.png")); // missing on the server
    auto stored = addProduct("P4", std::string("Salvato"));
    // This address is not on the server, so the picture can only come from the bytes stored on the
    // next line.
    stored->setImageUrl(std::string("x.png"));
    stored->setImageData(fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/images/" + Picture));
    // The text "null" instead of an empty field; it must end with no picture stored, like the
    // product without an address.
    addProduct("P5", std::string("Testo"))->setImageUrl(std::string("null"));
    auto wrong = addProduct("P6", std::string("Sbagliato"));
    // A full address, used to reach the document folder from a picture field. The download itself
    // succeeds, so this covers the refusal of its content and not a failed request.
    wrong->setImageUrl(address + "/files/rcp/" + Document); // bytes that are no picture
    MyCoreDataManager::instance()->save();

    ns::LogCapture log(true);
    show(std::make_shared<MyProductSearchViewController>());
    // The rows' fetches end before the sync does: its end shows the rows again, and a row whose fetch
    // were still on its way would fetch once more.
    waitForDownloads();
    adapter->finish();
    // The end of the sync shows the rows again, and a row without a stored picture may then start
    // another fetch.
    waitForDownloads();
    auto data = MyDataManager::instance();
    EXPECT_EQ(data->getProduct("P1")->imageData(),
              fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/images/" + Picture));
    EXPECT_FALSE(data->getProduct("P2")->imageData());
    EXPECT_FALSE(data->getProduct("P3")->imageData());
    EXPECT_FALSE(data->getProduct("P5")->imageData());
    EXPECT_FALSE(data->getProduct("P6")->imageData());
    // Rows: a picture where one is stored, the indicator where one is missing but asked for.
    std::string text = screenText();
    EXPECT_NE(text.find("Mancante"), std::string::npos);
    // Oncavir's row drew its picture once the fetch ended; the missing one keeps its indicator.
    auto rows = std::dynamic_pointer_cast<MyProductSearchViewController>(navigation->topViewController());
    ASSERT_TRUE(rows);
    // Only visible cells are looked at, so the count proves that both rows of interest were among
    // them. Without it the loop could pass having checked nothing.
    int checked = 0;
    for (const auto& cell : rows->tableView.lock()->visibleCells()) {
        auto row = std::dynamic_pointer_cast<MyProductTableViewCell>(cell);
        ASSERT_TRUE(row);
        std::string name = row->nameLabel.lock()->text();
        if (name != "Oncavir" && name != "Mancante")
            continue;
        bool fetched = name == "Oncavir";
        // Picture and indicator exclude each other: a fetched row shows its picture and hides the
        // indicator, a row still without one does the reverse.
        EXPECT_EQ(row->imageViewOutlet.lock()->isHidden(), !fetched) << name;
        EXPECT_EQ(row->imageViewOutlet.lock()->image() != nullptr, fetched) << name;
        EXPECT_EQ(row->imageLoading.lock()->isHidden(), fetched) << name;
        ++checked;
    }
    EXPECT_EQ(checked, 2);
    // Oncavir's picture is fetched once (166 bytes).
    auto picturesFetched = [&] {
        size_t n = 0;
        for (const auto& line : log.lines())
            n += line.find("Succeeded! Received 166 bytes") != std::string::npos;
        return n;
    };
    EXPECT_EQ(picturesFetched(), 1u);

    // A second screen finds Oncavir's picture in the store.
    log.clear();
    show(std::make_shared<MyProductSearchViewController>());
    adapter->finish();
    waitForDownloads();
    EXPECT_EQ(picturesFetched(), 0u);
    // What failed or was refused is asked for again.
    EXPECT_TRUE(log.contains("manca.png"));
    EXPECT_TRUE(log.contains("Received 2042 bytes"));
}

TEST_F(FormularyScreens, ARowLeftAloneDrawsItsPictureWhenItsFetchEnds) {
    // No table asks for the row again: the fetch's end itself redraws it.
    serveFiles();
    auto alone = addProduct("P7", std::string("Sola"), std::string("ONC"));
    alone->setImageUrl(std::string("oncavir-50-mg-compresse-rivestite.png"));
    auto table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 320, 480));
    ProductListTable::registerCell(*table);
    // The cell is requested directly and the table has no data source, so no reload can redraw it
    // later.
    auto row = std::dynamic_pointer_cast<MyProductTableViewCell>(
        ProductListTable::cellForRow(*table, {alone}, ui::IndexPath::indexPathForRowInSection(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->imageViewOutlet.lock()->isHidden());
    EXPECT_FALSE(row->imageLoading.lock()->isHidden());
    // Returns as soon as the picture is stored, or after the time limit, which the ASSERT below
    // turns into a failure. The row is checked with no further wait, so it has to be redrawn by
    // the time the data can be seen.
    ns::RunLoop::mainRunLoop().runUntil([&] { return alone->imageData().has_value(); }, 20);
    ASSERT_TRUE(alone->imageData());
    EXPECT_FALSE(row->imageViewOutlet.lock()->isHidden());
    EXPECT_TRUE(row->imageViewOutlet.lock()->image());
    EXPECT_TRUE(row->imageLoading.lock()->isHidden());
}

TEST_F(FormularyScreens, DetailDocumentButtonFollowsTheDocumentRule) {
    serveFiles();
    auto product = oncavir();
    MyCoreDataManager::instance()->save();
    auto detail = MyProductViewController::initWithProduct(product);
    // Asking for the view loads the screen before any window shows it. The labels can then be read
    // while the document's fetch has only just begun.
    detail->view();
    EXPECT_EQ(detail->nameLabel.lock()->text(), "Oncavir");
    EXPECT_EQ(detail->nameDetailsLabel.lock()->text(), "50 mg compresse");
    EXPECT_EQ(detail->downloadButton.lock()->titleForState(ui::ControlState::Normal), "Downloading...");
    EXPECT_FALSE(detail->downloadIndicator.lock()->isHidden());
    show(detail);
    waitForDownloads();
    // The inner quotes are part of the text looked for, so the whole title has to match and not
    // just a piece of a longer one.
    EXPECT_TRUE(shows("\"Visualizza RCP\""));
    ASSERT_TRUE(product->rcpData());
    EXPECT_EQ(*product->rcpData(), fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/rcp/" + Document));
    EXPECT_TRUE(product->imageData());

    struct Case {
        std::optional<std::string> rcp;
        bool stored;
        const char* title;
    };
    // Stored data decides first: with it the document can be opened even without an address.
    // Without data, no address and the text "null" both count as no document.
    const Case cases[] = {
        {std::nullopt, false, "RCP non disponibile"},
        {std::string("null"), false, "RCP non disponibile"},
        {std::nullopt, true, "Visualizza RCP"},
        {std::string("doc.pdf"), true, "Visualizza RCP"},
    };
    for (const auto& c : cases) {
        auto p = addProduct("X", std::string("X"));
        p->setRcpUrl(c.rcp);
        if (c.stored)
            p->setRcpData(bytesOf("%PDF-1.4"));
        show(MyProductViewController::initWithProduct(p));
        EXPECT_TRUE(shows(std::string("\"") + c.title + "\"")) << c.title << "\n" << screenText();
    }

    // A failed fetch, and a fetch of bytes that are no PDF, keep "Downloading..." with the error text.
    for (const char* file : {"missing.pdf", "oncavir-50-mg-compresse-rivestite.png"}) {
        auto p = addProduct(file, std::string("Y"));
        p->setRcpUrl(std::string(file));
        show(MyProductViewController::initWithProduct(p));
        // The wait matters here: the title looks the same during a download, so only after the
        // fetch has ended does it show that the failure left it in place.
        waitForDownloads();
        EXPECT_TRUE(shows("\"Downloading...\"")) << file;
        EXPECT_TRUE(shows("Errore durante il download... Riprovare...")) << file;
        EXPECT_FALSE(p->rcpData()) << file;
    }
}

TEST_F(FormularyScreens, AFetchThatEndsAfterItsScreenIsGoneStillStoresAndShowsNothing) {
    serveFiles();
    auto product = oncavir();
    // Watches the screen without owning it, so the test can tell when it has really been
    // destroyed.
    std::weak_ptr<MyProductViewController> gone;
    {
        auto detail = MyProductViewController::initWithProduct(product);
        gone = detail;
        show(detail);
        // The window and the navigation hold the screen too. Both have to go, along with the local
        // pointer at the end of the block, before its last owner is gone.
        window.reset();
        navigation.reset();
    }
    // This would fail if the running fetch kept its screen alive. The product is still held by the
    // test, so the result has somewhere to go.
    EXPECT_TRUE(gone.expired());
    ns::RunLoop::mainRunLoop().runUntil([&] { return product->rcpData().has_value(); }, 20);
    EXPECT_TRUE(product->rcpData());
}

TEST_F(FormularyScreens, DetailMailCarriesTheAddressAndEachResultIsHandled) {
    serveFiles();
    auto product = oncavir();
    // With the document and the picture already stored, the test can tap at once and does not wait
    // for downloads.
    product->setRcpData(bytesOf("%PDF-1.4"));
    product->setImageData(bytesOf("x"));
    auto detail = MyProductViewController::initWithProduct(product);
    show(detail);
    ASSERT_TRUE(run("tap Invia RCP"));
    auto mail = composer();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject(), "RCP : Oncavir");
    // The default text takes the product's name and details first, then the link built from the
    // folder constant, the lower-case area code and the file name.
    EXPECT_EQ(mail->messageBody(),
              "Salve, \nCome da accordi ecco il seguente RCP\n\n Oncavir 50 mg compresse\n\nlink: " +
                  address + "/files/rcp/onc/oncavir-50-mg-compresse-rivestite.pdf");
    EXPECT_FALSE(mail->isHTML());
    EXPECT_TRUE(mail->toRecipients().empty());

    // Sent: the message in the outbox and "Completato".
    ASSERT_TRUE(run("focus @mailTo"));
    ASSERT_TRUE(run("type medico@ospedale.example"));
    ASSERT_TRUE(run("tap Invia"));
    EXPECT_FALSE(composer());
    EXPECT_TRUE(shows("Completato"));
    EXPECT_TRUE(shows("Email Inviata"));
    // The alert lies over the screen and has to be closed before the next tap on the mail button.
    ASSERT_TRUE(run("press Ok"));
    ASSERT_EQ(outbox().size(), 1u);
    // Binary mode keeps the line ends as they are in the file, which the "\r\n" checks below
    // depend on.
    std::ifstream in(outbox()[0], std::ios::binary);
    std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(message.find("To: medico@ospedale.example\r\n"), std::string::npos);
    EXPECT_NE(message.find("Subject: RCP : Oncavir\r\n"), std::string::npos);
    // The blank line ends the headers. The body was composed with a bare "\n" after "Salve, " and
    // is stored with "\r\n".
    EXPECT_NE(message.find("\r\n\r\nSalve, \r\nCome da accordi"), std::string::npos);

    // A server body; cancelled and saved are logged; failed shows "Errore".
    addConstant("BACKEND_MAIL_BODY_SEND_RCP", std::string("%@ -> %@ %@"));
    // One way for the composer to end: the availability to set, the steps to take, then the log
    // text or the alert expected. A null pointer means that nothing is checked there.
    struct Case {
        std::optional<ui::MailAvailability> setting;
        std::vector<std::string> steps;
        const char* log;
        const char* alert;
    };
    const Case cases[] = {
        {std::nullopt, {"tap Annulla", "press Elimina bozza"}, "Mail cancelled", nullptr},
        {std::nullopt, {"tap Annulla", "press Salva bozza"}, "Mail saved", nullptr},
        {ui::MailAvailability::Failing,
         {"focus @mailTo", "type medico@ospedale.example", "tap Invia"},
         nullptr,
         "Email Non Inviata"},
    };
    for (const auto& c : cases) {
        ui::MailComposeViewController::setAvailability(c.setting);
        // A new capture for each case, so a line logged by an earlier one cannot satisfy this one.
        ns::LogCapture log(true);
        ASSERT_TRUE(run("tap Invia RCP"));
        ASSERT_TRUE(composer());
        EXPECT_EQ(composer()->messageBody(), "Oncavir 50 mg compresse -> " + address +
                                                 "/files/rcp/onc/oncavir-50-mg-compresse-rivestite.pdf %@");
        for (const auto& step : c.steps)
            ASSERT_TRUE(run(step));
        EXPECT_FALSE(composer());
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.log;
        }
        if (c.alert) {
            EXPECT_TRUE(shows("Errore"));
            EXPECT_TRUE(shows(c.alert));
            ASSERT_TRUE(run("press Ok"));
        }
    }
    // Still the one message sent at the start: neither the deleted draft, the saved draft nor the
    // failed message ends up in the outbox.
    EXPECT_EQ(outbox().size(), 1u);

    // No mail account: no composer, an alert says so.
    ui::MailComposeViewController::setAvailability(ui::MailAvailability::Unavailable);
    ASSERT_TRUE(run("tap Invia RCP"));
    EXPECT_FALSE(composer());
    EXPECT_TRUE(shows("Nessun account e-mail configurato"));
}

TEST_F(FormularyScreens, NoDocumentAddressMeansNoMail) {
    for (const std::optional<std::string>& rcp :
         {std::optional<std::string>(), std::optional<std::string>("null")}) {
        auto p = addProduct("X", std::string("X"));
        p->setRcpUrl(rcp);
        show(MyProductViewController::initWithProduct(p));
        ASSERT_TRUE(run("tap Invia RCP"));
        EXPECT_FALSE(composer());
        // The alert writes "Rcp" and the button "RCP". They are two separate texts, so keep the
        // case when changing either step.
        EXPECT_TRUE(shows("Rcp non disponibile"));
        ASSERT_TRUE(run("press Ok"));
        ASSERT_TRUE(run("tap RCP non disponibile"));
        // Tapping the document button without a document must present nothing, neither the reader
        // nor another alert.
        EXPECT_FALSE(navigation->presentedViewController());
    }
}

TEST_F(FormularyScreens, ChooserListsTheProductsAreasWithTheirNames) {
    addProduct("1", std::string("a"), std::string("ONC"));
    addProduct("2", std::string("b"), std::string("CAR"));
    addProduct("3", std::string("c"), std::string("car"));
    addProduct("4", std::string("d"), std::string("ONC"));
    addProduct("5", std::string("e"), std::string("GAS"), std::nullopt, "DISABLED");
    addArea("A1", std::string("ONC"), std::string("Oncologia"));
    addArea("A2", std::string("CAR"), std::string("Cardiologia"));
    addArea("A3", std::string("NEU"), std::string("Neurologia"));
    auto chooser = std::make_shared<MyProductAreaChooserViewController>();
    show(chooser);
    // Areas come from the enabled products, each code once. GAS is left out because its one
    // product is disabled, and NEU because no product uses it. Codes differing in case stay apart,
    // and capitals sort before small letters, so "car" comes last.
    EXPECT_EQ(chooser->allCategories(), (std::vector<std::string>{"CAR", "ONC", "car"}));
    std::string text = screenText();
    EXPECT_NE(text.find("row \"CAR - Cardiologia\" (>)"), std::string::npos) << text;
    EXPECT_NE(text.find("row \"ONC - Oncologia\" (>)"), std::string::npos) << text;
    // "car" has no area record of its own, and the one for "CAR" is not used for it, so the name
    // after the dash is empty.
    EXPECT_NE(text.find("row \"car - \" (>)"), std::string::npos) << text;
    EXPECT_EQ(text.find("NEU"), std::string::npos);
    EXPECT_TRUE(shows("AREE TERAPEUTICHE"));
    ASSERT_TRUE(run("select ONC - Oncologia"));
    auto list = std::dynamic_pointer_cast<MyProductAreaSearchViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->category(), "ONC");
    EXPECT_EQ(namesOf(list->productsToShow()), (std::vector<std::string>{"a", "d"}));
}

TEST_F(FormularyScreens, AreaListSearchesOnlyItsAreaAndOffersThePriceList) {
    serveFiles();
    addProduct("1", std::string("Oncavir"), std::string("ONC"));
    addProduct("2", std::string("Oncamed"), std::string("CAR"));
    addProduct("3", std::string("Taxel"), std::string("ONC"), std::string("onc fiale"));
    addArea("A1", std::string("ONC"), std::string("Oncologia"), address + "/files/listini/listino-onc.pdf");
    MyCoreDataManager::instance()->save();
    auto list = MyProductAreaSearchViewController::initWithCategory("ONC");
    show(list);
    // Loading the screen fetches the price list at once.
    waitForDownloads();
    auto area = MyDataManager::instance()->getAreaByCode("ONC");
    ASSERT_TRUE(area->listinoData());
    EXPECT_EQ(*area->listinoData(),
              fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/listini/listino-onc.pdf"));
    ASSERT_TRUE(run("focus @searchBar"));
    ASSERT_TRUE(run("type onc"));
    // Taxel is found through its details, "onc fiale". Oncamed matches by name but belongs to CAR,
    // so the area filter keeps it out.
    EXPECT_EQ(namesOf(list->productsToShow()), (std::vector<std::string>{"Oncavir", "Taxel"}));

    ASSERT_TRUE(run("tap Bookmarks"));
    auto sheet = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (const auto& action : sheet->actions())
        titles.push_back(action->title());
    // The actions are kept in the order they were added, with cancel first; the sheet displays
    // cancel last. Both orders are checked because they differ.
    EXPECT_EQ(titles, (std::vector<std::string>{"Annulla", "Visualizza Listino", "Invia Listino"}));
    EXPECT_EQ(sheet->displayedTitles(),
              (std::vector<std::string>{"Visualizza Listino", "Invia Listino", "Annulla"}));
    // An action sheet shown as a popover needs something to point at, here the bar button that
    // opened it.
    EXPECT_TRUE(sheet->popoverPresentationController()->barButtonItem());
    ASSERT_TRUE(run("press Invia Listino"));
    auto mail = composer();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject(), "KV Listino Area : ONC - Oncologia");
    EXPECT_EQ(mail->messageBody(),
              "Salve, \nCome da accordi ecco il listino dell'area ONC - Oncologia\n\nlink: " + address +
                  "/files/listini/listino-onc.pdf");
    // Cancelling asks what to do with the draft, so it takes the second step to close the
    // composer.
    ASSERT_TRUE(run("tap Annulla"));
    ASSERT_TRUE(run("press Elimina bozza"));
    EXPECT_FALSE(composer());
}

TEST_F(FormularyScreens, AnAreaWithoutRecordOrPriceListHasNoPriceList) {
    addProduct("1", std::string("a"), std::string("DER"));
    addProduct("2", std::string("b"), std::string("RES"));
    // RES has a record without a price list address, while DER has no record at all. Viewing and
    // mailing must end in the same alert for both.
    addArea("A1", std::string("RES"), std::string("Respiratorio"));
    for (const char* code : {"DER", "RES"}) {
        show(MyProductAreaSearchViewController::initWithCategory(code));
        for (const char* choice : {"Visualizza Listino", "Invia Listino"}) {
            ASSERT_TRUE(run("tap Bookmarks"));
            ASSERT_TRUE(run(std::string("press \"") + choice + "\""));
            EXPECT_FALSE(composer()) << code;
            EXPECT_TRUE(shows("Listino non disponibile")) << code << " " << choice;
            ASSERT_TRUE(run("press Ok"));
        }
    }
}

TEST_F(FormularyScreens, HomeVariantSyncsWithTheOverlayEveryTimeThenLocksAndPushesTheSearch) {
    // Set in advance because the search screen skips its overlay once this flag is true. The home
    // variant must show it all the same.
    MySystem::setDownloadEverythingOnce(true);
    auto home = std::make_shared<MyHome2ViewController>();
    show(home);
    EXPECT_EQ(adapter->starts, 1);
    advance(0.35);
    EXPECT_TRUE(home->overlay().hud()->isShown());
    // Added while the sync is open, as if the sync had brought it, so the lock has to be decided
    // when the sync ends and not when the screen loads.
    auto needed = addConstant("PASSWORD_NEEDED", std::nullopt);
    needed->setValueBoolean(true);
    addConstant("PASSWORD_NEEDED_STRING", std::string("alpha"));
    adapter->finish(ns::Error::emptyError());
    advance(0.5);
    EXPECT_FALSE(home->overlay().hud()->isShown());
    // The search beneath (it starts its own sync), the lock over it.
    EXPECT_TRUE(std::dynamic_pointer_cast<MyProductSearchViewController>(navigation->topViewController()));
    auto lock = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(lock);
    EXPECT_TRUE(std::dynamic_pointer_cast<MyPasswordLockViewController>(lock->topViewController()));
    // The password equals the constant set above, so the lock closes and uncovers the search that
    // was pushed beneath it.
    ASSERT_TRUE(run("focus @password"));
    ASSERT_TRUE(run("type alpha"));
    ASSERT_TRUE(run("tap @actionButton"));
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_TRUE(shows("SOLVENNA"));
    // Ends the second sync, the one started by the search screen.
    adapter->finish();
}

TEST_F(FormularyScreens, HomeVariantMarksTheFirstDownloadDoneWhateverTheSyncAnswered) {
    for (bool failed : {false, true}) {
        // Reset in each pass, otherwise the first pass would leave the flag true and the second
        // would prove nothing.
        MySystem::setDownloadEverythingOnce(false);
        show(std::make_shared<MyHome2ViewController>());
        // Showing the screen alone must not set the flag; only the end of the sync may.
        EXPECT_FALSE(MySystem::isDownloadEverythingOnce());
        adapter->finish(failed ? ns::Error::emptyError() : nullptr);
        advance(0.5);
        EXPECT_TRUE(MySystem::isDownloadEverythingOnce()) << failed;
        adapter->finish(); // the search's own sync
    }
}

TEST_F(FormularyScreens, TheSearchFieldsCancelButtonOnlyPutsTheKeyboardAway) {
    addProduct("1", std::string("Oncavir"));
    addProduct("2", std::string("Cardiovel"));
    auto search = std::make_shared<MyProductSearchViewController>();
    show(search);
    adapter->finish();
    auto bar = search->searchBar.lock();
    // The button has to be visible for the tap below to find it.
    bar->setShowsCancelButton(true);
    ASSERT_TRUE(run("focus @searchBar"));
    ASSERT_TRUE(run("type onc"));
    ASSERT_TRUE(bar->isFirstResponder());
    ASSERT_TRUE(run("tap Cancel"));
    EXPECT_FALSE(bar->isFirstResponder());
    // The text and the filtered list both stay: cancelling ends the editing, not the search.
    EXPECT_EQ(bar->text(), "onc");
    EXPECT_EQ(namesOf(search->productsToShow()), (std::vector<std::string>{"Oncavir"}));
}

TEST_F(FormularyScreens, ASyncThatChangedNoProductLeavesTheListAsRead) {
    addProduct("1", std::string("Oncavir"));
    addProduct("2", std::string("Cardiovel"));
    // Saved now, so that the constant added below is the only change left when the sync ends.
    MyCoreDataManager::instance()->save();
    auto search = std::make_shared<MyProductSearchViewController>();
    show(search);
    // The address of the list's storage, not its contents: reading the same products again would
    // give equal names, so only the address can show that the list was left alone.
    const auto* read = search->allProducts().data();
    // Only a constant changes: the products are not read again.
    addConstant("UNRELATED_SETTING", std::string("x"));
    adapter->finish();
    EXPECT_EQ(search->allProducts().data(), read);
    EXPECT_EQ(namesOf(search->productsToShow()), (std::vector<std::string>{"Cardiovel", "Oncavir"}));
    // A renamed product is read again, in its new place.
    auto next = std::make_shared<MyProductSearchViewController>();
    show(next);
    MyDataManager::instance()->getProduct("1")->setName(std::string("Amlovir"));
    adapter->finish();
    // The new name moves the product from after Cardiovel to before it, so the list must be sorted
    // again and not just relabelled.
    EXPECT_EQ(namesOf(next->productsToShow()), (std::vector<std::string>{"Amlovir", "Cardiovel"}));
}

TEST_F(FormularyScreens, StoredPictureAndDocumentsOpenInTheViewerAndTheReader) {
    auto product = addProduct("P1", std::string("Oncavir"));
    product->setImageUrl(std::string("p.png"));
    product->setImageData(fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/images/" + Picture));
    // Names under .test are reserved and do not resolve, so the reader can open only if the stored
    // bytes are used.
    product->setRcpUrl(std::string("http://h.test/p.pdf"));
    product->setRcpData(fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/rcp/" + Document));
    show(MyProductViewController::initWithProduct(product));

    // The picture: the image viewer, its back button black.
    ASSERT_TRUE(run("tap @imageOpenButton"));
    auto viewer = std::dynamic_pointer_cast<ui::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(viewer);
    auto back = viewer->topViewController()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tintColor(), ui::Color::blackColor());
    // Dismissed without animation and then settled, so that the next tap reaches the detail screen
    // and not the viewer.
    viewer->dismissViewControllerAnimatedCompletion(false, nullptr);
    runner.settle();

    // The document: written to the one file and shown in the reader, without network.
    ASSERT_TRUE(run("tap Visualizza RCP"));
    ASSERT_TRUE(reader());
    EXPECT_EQ(fileBytes(testHome.documents() + "/MyPdf.pdf"), *product->rcpData());
}

TEST_F(FormularyScreens, AStoredPriceListOpensAtOnce) {
    addProduct("1", std::string("a"), std::string("ONC"));
    auto area =
        addArea("A1", std::string("ONC"), std::string("Oncologia"), std::string("http://127.0.0.1:9/l.pdf"));
    area->setListinoData(fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/listini/listino-onc.pdf"));
    auto list = MyProductAreaSearchViewController::initWithCategory("ONC");
    show(list);
    ASSERT_TRUE(run("tap Bookmarks"));
    ASSERT_TRUE(run("press Visualizza Listino"));
    // Checked right after the press with no wait for downloads, because the stored list must open
    // without a fetch.
    ASSERT_TRUE(reader());
    EXPECT_EQ(fileBytes(testHome.documents() + "/MyPdf.pdf"), *area->listinoData());
}

TEST_F(FormularyScreens, APriceListNotYetStoredIsFetchedStoredAndThenOpened) {
    serveFiles();
    addProduct("1", std::string("a"), std::string("ONC"));
    // Shown before the area exists. With the record in place, loading the screen would fetch the
    // price list itself and the press below would find it stored.
    show(MyProductAreaSearchViewController::initWithCategory("ONC"));
    // The area arrives after the screen has loaded, so nothing has fetched its price list yet.
    auto area = addArea("A1", std::string("ONC"), std::string("Oncologia"),
                        address + "/files/listini/listino-onc.pdf");
    MyCoreDataManager::instance()->save();
    // Guards the starting point: with the list already stored, the test would only repeat the one
    // above.
    ASSERT_FALSE(area->listinoData());
    ASSERT_TRUE(run("tap Bookmarks"));
    ASSERT_TRUE(run("press Visualizza Listino"));
    // The press has only started the fetch. The reader may not open before there is a document to
    // show.
    EXPECT_FALSE(reader());
    waitForDownloads();
    ASSERT_TRUE(area->listinoData());
    // The same bytes are expected twice: in the area's record, so that the next opening needs no
    // fetch, and in the file handed to the reader.
    const ns::Data expected = fileBytes(std::string(SOLVENNA_SAMPLE_DATA) + "/files/listini/listino-onc.pdf");
    EXPECT_EQ(*area->listinoData(), expected);
    ASSERT_TRUE(reader());
    EXPECT_EQ(fileBytes(testHome.documents() + "/MyPdf.pdf"), expected);
}
