// Solvenna's product list at scale, on one store of COUNT products:
// - launch: reading the enabled products sorted by name and preparing the
//   search (what the product search does when it loads, and what a sync that
//   brought nothing leaves as it is), against a plain SQLite query of the
//   same rows sorted by name;
// - search: each keystroke of typed words (the list narrowed as the search
//   field does it), against SQLite's LIKE over name and details on the same
//   store file, with and without ORDER BY name; the rule applied afresh to
//   the whole list (as every keystroke did before) is printed beside it.
// Figures are ratios; nothing is asserted.
//
//   search_products [COUNT]   (default: 100000)

#include "BenchSupport.h"

#include "MyCoreDataManager.h"
#include "MyDataManager.h"
#include "MyProduct.h"
#include "ProductSearch.h"

#include "foundation/Bundle.h"
#include "foundation/Sandbox.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int repetitions = 5;

void fail(const char* what) {
    std::fprintf(stderr, "search_products: %s\n", what);
    std::exit(3);
}

std::string nameAt(int i) {
    static const char* const syllables[] = {"on",  "ca", "vir", "tel", "mar", "ro",  "xa", "lin",
                                            "bre", "du", "ze",  "fa",  "ti",  "quo", "ne", "sa"};
    std::string name = std::string(syllables[i % 16]) + syllables[(i / 16) % 16] + syllables[(i / 256) % 16];
    name[0] = char(name[0] - 'a' + 'A');
    if (i % 10 == 3)
        name += "è";
    return name + " " + std::to_string(i / 4096);
}

std::string detailsAt(int i) {
    static const char* const forms[] = {
        "50 mg compresse rivestite", "10 mg/ml soluzione iniettabile", "fiale 2 ml", "crema 1%",
        "capsule rigide 20 mg",      "Polvere per sospensione orale"};
    return forms[i % 6];
}

void setUpStore(const std::string& folder) {
    ns::Sandbox::setHome(folder + "/home");
    ns::Bundle::setMainBundlePath(APP_BUNDLE_DIR);
}

std::string storeFile(const std::string& folder) {
    return folder + "/home/Documents/MyDatabase.sqlite";
}

// COUNT products, nine in ten enabled, written through the application's store.
void writeProducts(const std::string& folder, int count) {
    setUpStore(folder);
    auto store = MyCoreDataManager::instance();
    for (int i = 0; i < count; ++i) {
        auto product = std::dynamic_pointer_cast<MyProduct>(store->createEntity("MyProduct"));
        if (!product)
            fail("no product record");
        // Written in no particular order of names.
        int n = int((uint64_t(i) * 7919) % uint64_t(count));
        product->setEntityID("prod-" + std::to_string(n));
        product->setName(nameAt(n));
        product->setNameDetails(detailsAt(n));
        product->setCategory(std::string(n % 3 ? "ONC" : "CAR"));
        product->setImageUrl("prod-" + std::to_string(n) + ".png");
        product->setRcpUrl("prod-" + std::to_string(n) + ".pdf");
        product->setDesc(std::string("Descrizione del prodotto"));
        product->setStatus(std::string(n % 10 ? "ENABLED" : "DISABLED"));
        if (i % 1000 == 999)
            store->save();
    }
    store->save();
}

struct Launch {
    double seconds;
    size_t listed;
};

// What the product search does on loading: the sorted enabled products and
// their folded forms. The store is opened before the clock starts.
double launchRun(const std::string& folder, size_t expected) {
    setUpStore(folder);
    if (!MyCoreDataManager::instance()->fetchAllEntitiesOfType("MyArea"))
        fail("the store does not open");
    ProductSearch search;
    size_t listed = 0;
    double elapsed = bench::seconds([&] {
        auto products = MyDataManager::instance()->allProducts().value_or(ProductSearch::Products{});
        listed = products.size();
        search.setProducts(std::move(products));
    });
    if (listed != expected)
        fail("the launch listed another number of products");
    return elapsed;
}

// The same rows straight from SQLite, sorted by name, every column read.
double sortedQueryRun(const std::string& folder, size_t expected) {
    cd::Database database;
    if (!database.open(storeFile(folder), cd::Database::OpenMode::ReadOnly))
        fail("the store file does not open");
    auto query = database.prepare("SELECT * FROM MyProduct WHERE status = 'ENABLED' ORDER BY name");
    if (!query)
        fail("no sorted query");
    struct Row {
        std::vector<std::string> columns;
    };
    std::vector<Row> rows;
    double elapsed = bench::seconds([&] {
        while (query->step() == cd::Statement::Result::Row) {
            Row row;
            row.columns.reserve(size_t(query->columnCount()));
            for (int c = 0; c < query->columnCount(); ++c)
                row.columns.push_back(query->columnText(c));
            rows.push_back(std::move(row));
        }
    });
    if (rows.size() != expected)
        fail("the sorted query listed another number of products");
    return elapsed;
}

const std::vector<std::string> typedWords = {"onca", "virte", "mg/ml", "crema", "Xè", "zelin 1"};

// The keystrokes of each word as the search field gives them to the rule.
std::vector<std::vector<std::string>> keystrokes() {
    std::vector<std::vector<std::string>> words;
    for (const auto& word : typedWords) {
        std::vector<std::string> queries;
        std::string typed;
        for (char c : word) {
            typed += c;
            // Multi-byte characters are typed whole.
            if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0)
                continue;
            queries.push_back(ProductSearch::queryForSearchText(typed));
        }
        words.push_back(queries);
    }
    return words;
}

struct Search {
    double kept = 0, afresh = 0, like = 0, likeSorted = 0;
    int strokes = 0;
};

Search searchRun(const std::string& folder) {
    setUpStore(folder);
    auto all = MyDataManager::instance()->allProducts().value_or(ProductSearch::Products{});
    Search figures;
    auto words = keystrokes();
    // The kept list, narrowed keystroke after keystroke (a new search per word).
    std::vector<size_t> found;
    for (const auto& queries : words) {
        ProductSearch search;
        search.setProducts(all);
        for (const auto& query : queries) {
            size_t n = 0;
            figures.kept += bench::seconds([&] { n = search.productsMatching(query).size(); });
            found.push_back(n);
            ++figures.strokes;
        }
    }
    // The rule afresh over the whole list at every keystroke.
    size_t k = 0;
    for (const auto& queries : words)
        for (const auto& query : queries) {
            size_t n = 0;
            figures.afresh += bench::seconds([&] { n = ProductSearch::productsMatching(all, query).size(); });
            if (n != found[k++])
                fail("the kept list found other products than the rule");
        }
    // SQLite's LIKE on the same file (ASCII letter case only; the timing is what counts).
    cd::Database database;
    if (!database.open(storeFile(folder), cd::Database::OpenMode::ReadOnly))
        fail("the store file does not open");
    const char* const where = "SELECT Z_PK FROM MyProduct WHERE status = 'ENABLED' AND (name LIKE ?1 ESCAPE "
                              "'\\' OR nameDetails LIKE ?1 ESCAPE '\\')";
    auto like = database.prepare(where);
    auto likeSorted = database.prepare(std::string(where) + " ORDER BY name");
    if (!like || !likeSorted)
        fail("no LIKE query");
    for (auto [statement, total] :
         {std::pair{like.get(), &figures.like}, {likeSorted.get(), &figures.likeSorted}})
        for (const auto& queries : words)
            for (const auto& query : queries) {
                std::vector<int64_t> ids;
                *total += bench::seconds([&] {
                    if (query.empty()) {
                        // The whole list, as the rule answers for fewer than two characters.
                        ids.resize(all.size());
                        return;
                    }
                    statement->reset();
                    statement->bindText(1, "%" + query + "%");
                    while (statement->step() == cd::Statement::Result::Row)
                        ids.push_back(statement->columnInt64(0));
                });
            }
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    const int count = bench::countArgument(
        argc, argv, 100,
        "Solvenna's launch and search over COUNT products in its store, each the best of fresh processes. "
        "Figures: the launch's read, sort and folding of the products against a sorted SQLite query of the "
        "same file (goal <= 1.5); a keystroke of the search against SQLite LIKE over name and details "
        "(goal <= 0.5), with the rule applied afresh beside it.",
        100000);
    std::string folder = bench::makeFolder("search-bench");
    bench::inChild([&] {
        writeProducts(folder, count);
        return 0.0;
    });
    size_t enabled = 0;
    for (int i = 0; i < count; ++i)
        enabled += i % 10 != 0;

    double launch = 1e30, sorted = 1e30;
    long launchPeak = 0, sortedPeak = 0;
    for (int r = 0; r < repetitions; ++r) {
        auto a = bench::inChild([&] { return launchRun(folder, enabled); });
        auto b = bench::inChild([&] { return sortedQueryRun(folder, enabled); });
        launch = std::min(launch, a.seconds);
        sorted = std::min(sorted, b.seconds);
        launchPeak = a.peakKilobytes;
        sortedPeak = b.peakKilobytes;
    }
    std::printf("%d products (%zu enabled)\n", count, enabled);
    std::printf(
        "launch: products read, sorted and folded once %.3f s (peak %ld MB), sorted SQLite query %.3f s "
        "(peak %ld MB): launch/sorted query %.2f (goal <= 1.5)\n",
        launch, launchPeak / 1024, sorted, sortedPeak / 1024, launch / sorted);

    Search best;
    best.kept = best.afresh = best.like = best.likeSorted = 1e30;
    for (int r = 0; r < repetitions; ++r) {
        // Each run in its own process, so each starts from the store file.
        Search run;
        int fds[2];
        if (pipe(fds) != 0)
            fail("no pipe");
        auto measure = bench::inChild([&] {
            Search s = searchRun(folder);
            if (write(fds[1], &s, sizeof s) != sizeof s)
                _exit(7);
            return 0.0;
        });
        (void)measure;
        if (read(fds[0], &run, sizeof run) != sizeof run)
            fail("no figures from the search run");
        close(fds[0]);
        close(fds[1]);
        best.strokes = run.strokes;
        best.kept = std::min(best.kept, run.kept);
        best.afresh = std::min(best.afresh, run.afresh);
        best.like = std::min(best.like, run.like);
        best.likeSorted = std::min(best.likeSorted, run.likeSorted);
    }
    double strokes = best.strokes;
    std::printf("search: %d keystrokes; per keystroke: kept list %.2f ms, rule afresh %.2f ms, LIKE %.2f ms, "
                "LIKE ORDER BY name %.2f ms\n",
                best.strokes, 1e3 * best.kept / strokes, 1e3 * best.afresh / strokes,
                1e3 * best.like / strokes, 1e3 * best.likeSorted / strokes);
    std::printf("search: kept/LIKE %.2f (goal <= 0.5), kept/LIKE ORDER BY %.2f, rule afresh/LIKE %.2f\n",
                best.kept / best.like, best.kept / best.likeSorted, best.afresh / best.like);
    std::filesystem::remove_all(folder);
    return launch / sorted <= 1.5 && best.kept / best.like <= 0.5 ? 0 : 1;
}
