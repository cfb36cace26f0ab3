/*
 * Runs Table::find end to end against an HTTP server inside the test process and checks both the
 * request that arrives and the records or fault that come back. The fixture points the shared
 * client at that server before each test. A test then installs its route, calls the fixture's
 * find, which turns the asynchronous call into a plain return value, and examines the outcome. The
 * last test exercises the query builder's paging alone, without a server.
 */
#include "TestHTTPServer.h"

#include "backend/Client.h"
#include "foundation/RunLoop.h"
#include "foundation/Thread.h"

#include <gtest/gtest.h>

namespace {

const char* const AppId = "7D2C1A9E-0B3F-4C55-9E21-5A7B8C9D0E1F";
const char* const ApiKey = "A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF";

// The outcome of one find, with a count of every handler call.
struct FindOutcome {
    int calls = 0;
    // Starts true and is combined with each call's result, so a single handler call off the main
    // thread leaves it false.
    bool onMainThread = true;
    // Empty until the response handler runs, which keeps "no page came" apart from "a page with no
    // records came".
    std::optional<ns::Array> records;
    std::shared_ptr<backend::Fault> fault;
};

class BackendClientTest : public ::testing::Test {
protected:
    // The client is shared by the whole process, so the credentials and host are set again for
    // each test; a host changed by one test does not reach the next.
    void SetUp() override {
        port = server.start();
        auto& client = backend::Client::sharedInstance();
        client.initAppIdAPIKey(AppId, ApiKey);
        client.setHostURL(server.url("/"));
    }

    // Both handlers write to the local outcome by reference, so the run loop has to turn here
    // until one of them has run.
    FindOutcome find(const std::string& table, const std::shared_ptr<backend::QueryBuilder>& query) {
        FindOutcome outcome;
        auto handle = backend::Client::sharedInstance().persistenceService().of(table);
        handle->find(
            query,
            [&](const ns::Array& records) {
                ++outcome.calls;
                outcome.onMainThread = outcome.onMainThread && ns::Thread::isMainThread();
                outcome.records = records;
            },
            [&](const std::shared_ptr<backend::Fault>& fault) {
                ++outcome.calls;
                outcome.onMainThread = outcome.onMainThread && ns::Thread::isMainThread();
                outcome.fault = fault;
            });
        // Handlers are delivered through the main queue, which does not run until the loop below
        // turns. The count is therefore still 0 here, however quickly the server answers.
        EXPECT_EQ(outcome.calls, 0) << "a handler ran before find returned";
        EXPECT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return outcome.calls > 0; }, 30));
        // Drains what is still queued, so that a wrongly delivered second call would be counted
        // before the check for exactly one.
        ns::RunLoop::mainRunLoop().runUntilIdle();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.onMainThread);
        return outcome;
    }

    TestHTTPServer server;
    int port = 0;
};

TEST_F(BackendClientTest, FindAsksForThePageWithCredentialsInHeadersAndReadsRecords) {
    httplib::Request seen;
    server.server().Get(R"(/api/data/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
        seen = req;
        res.set_content(
            R"([{"objectId":"A-1","Name":"Medicine","Price":"12,50","created":{"$date":"2024-05-01T10:00:00.000Z"},"updated":null},
                            {"objectId":"A-2","Number":4.5,"Flag":true}])",
            "application/json");
    });
    auto query = backend::QueryBuilder::create();
    query->setPageSize(100);
    query->setWhereClause("created > '02/03/2000 12:00:00' OR updated > '02/03/2000 12:00:00' ");
    // Each call moves the offset on by the page size: 0, then 100, then 200, the offset expected
    // in the target below.
    query->prepareNextPage();
    query->prepareNextPage();

    FindOutcome outcome = find("BK_MEDICINE_01", query);

    // The target is the raw text of the request, so this checks the percent-encoding itself, down
    // to the clause's trailing space as %20. The parameter read next is the decoded form and must
    // equal the original clause.
    EXPECT_EQ(seen.target, "/api/data/BK_MEDICINE_01?pageSize=100&offset=200&where="
                           "created%20%3E%20%2702%2F03%2F2000%2012%3A00%3A00%27%20OR%20"
                           "updated%20%3E%20%2702%2F03%2F2000%2012%3A00%3A00%27%20");
    EXPECT_EQ(seen.get_param_value("where"),
              "created > '02/03/2000 12:00:00' OR updated > '02/03/2000 12:00:00' ");
    EXPECT_EQ(seen.get_header_value("X-Application-Id"), AppId);
    EXPECT_EQ(seen.get_header_value("X-Api-Key"), ApiKey);
    // The key travels in its header only; in the target it would show up wherever addresses are
    // logged.
    EXPECT_EQ(seen.target.find(ApiKey), std::string::npos);

    ASSERT_TRUE(outcome.records);
    ASSERT_EQ(outcome.records->size(), 2u);
    const ns::Value& first = (*outcome.records)[0];
    EXPECT_EQ(first["objectId"].asString(), "A-1");
    // A price with a decimal comma stays text; only the {"$date": ...} form becomes a date.
    EXPECT_EQ(first["Price"].asString(), "12,50");
    ASSERT_TRUE(first["created"].isDate());
    EXPECT_EQ(first["created"].asDate().timeIntervalSince1970(), 1714557600);
    EXPECT_TRUE(first["updated"].isNull());
    EXPECT_EQ((*outcome.records)[1]["Number"].asDouble(), 4.5);
}

TEST_F(BackendClientTest, QueryWithoutWhereClauseSendsNone) {
    std::string target;
    server.server().Get(R"(/api/data/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
        target = req.target;
        res.set_content("[]", "application/json");
    });
    FindOutcome outcome = find("BK_CONSTANTS", backend::QueryBuilder::create());
    // The defaults of an untouched builder: 10 records from offset 0, and no "where" parameter at
    // all rather than an empty one.
    EXPECT_EQ(target, "/api/data/BK_CONSTANTS?pageSize=10&offset=0");
    ASSERT_TRUE(outcome.records);
    EXPECT_TRUE(outcome.records->empty());
}

// One row of the table below: the answer the server gives and the text the fault must contain. The
// name also becomes the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct FaultCase {
    const char* name;
    int status;
    const char* body;
    const char* message; // a part of the fault's message
    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class BackendFaultTest : public BackendClientTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BackendFaultTest, AnswerBecomesOneFault) {
    const FaultCase& c = GetParam();
    server.server().Get(R"(/api/data/(\w+))", [&](const httplib::Request&, httplib::Response& res) {
        res.status = c.status;
        res.set_content(c.body, "application/json");
    });
    FindOutcome outcome = find("BK_CONSTANTS", backend::QueryBuilder::create());
    EXPECT_FALSE(outcome.records);
    ASSERT_TRUE(outcome.fault);
    EXPECT_NE(outcome.fault->message().find(c.message), std::string::npos) << outcome.fault->message();
    // An error answer also names the address that gave it, without its query.
    if (c.status != 200) {
        // The closing parenthesis is part of the search: it must follow the table name directly,
        // which fails if "?pageSize=..." were still there.
        EXPECT_NE(outcome.fault->message().find("/api/data/BK_CONSTANTS)"), std::string::npos)
            << outcome.fault->message();
    }
}

// The rows with an error status show that the service's message is used when there is one, and the
// HTTP status otherwise, as with a body holding only a code. The rows with status 200 fail on the
// body; in the last, one element that is not a dictionary refuses the whole page, though the first
// record is good.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackendFaultTest,
    ::testing::Values(
        FaultCase{"ServiceFault", 401, R"({"code":401,"message":"Invalid application id or API key"})",
                  "Invalid application id or API key"},
        FaultCase{"ErrorStatusWithoutFaultBody", 500, "internal trouble", "HTTP status 500"},
        FaultCase{"NotFoundTable", 404, R"({"code":404})", "HTTP status 404"},
        FaultCase{"TruncatedJSON", 200, R"([{"objectId":"A-1","Name":"Med)", "not valid JSON"},
        FaultCase{"NotJSON", 200, "<html>hello</html>", "not valid JSON"},
        FaultCase{"ObjectInsteadOfArray", 200, R"({"objectId":"A-1"})", "not a list of records"},
        FaultCase{"ArrayOfNonRecords", 200, R"([{"objectId":"A-1"}, 3])", "not a list of records"}),
    [](const auto& info) { return std::string(info.param.name); });

// The header announces 1000 bytes and 13 are sent, so the load itself fails and the partial JSON
// is never reported as a parsing error.
TEST_F(BackendClientTest, BodyCutOffIsAFault) {
    server.server().Get(R"(/api/data/(\w+))", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write(R"([{"objectId":)", 13);
            return false; // the connection closes before the announced length
        });
    });
    FindOutcome outcome = find("BK_CONSTANTS", backend::QueryBuilder::create());
    ASSERT_TRUE(outcome.fault);
    // A result of 0 from rfind with position 0 means "starts with"; the port after the prefix
    // differs from run to run.
    EXPECT_EQ(outcome.fault->message().rfind("The network connection was lost. (http://127.0.0.1:", 0), 0u)
        << outcome.fault->message();
}

TEST_F(BackendClientTest, UnreachableOrMissingHostIsAFault) {
    // The fault names the address tried, without its query.
    const std::string host = "http://127.0.0.1:" + std::to_string(closedPort());
    backend::Client::sharedInstance().setHostURL(host);
    FindOutcome outcome = find("BK_CONSTANTS", backend::QueryBuilder::create());
    ASSERT_TRUE(outcome.fault);
    EXPECT_EQ(outcome.fault->message(),
              "Could not connect to the server. (" + host + "/api/data/BK_CONSTANTS)");

    // With no host there is no address, so find sends nothing, yet the fault still arrives later
    // on the main queue like the others.
    backend::Client::sharedInstance().setHostURL("");
    outcome = find("BK_CONSTANTS", backend::QueryBuilder::create());
    ASSERT_TRUE(outcome.fault);
    EXPECT_EQ(outcome.fault->message(), "The backend host address is not set.");
}

TEST(QueryBuilderTest, NextPageMovesTheOffsetAndAnswersTheSameBuilder) {
    auto query = backend::QueryBuilder::create();
    query->setPageSize(100);
    EXPECT_EQ(query->offset(), 0);
    EXPECT_EQ(query->prepareNextPage(), query);
    EXPECT_EQ(query->offset(), 100);
    query->setPageSize(30);
    query->prepareNextPage();
    // The step is the page size at the moment of the call: 100 + 30 = 130, not two pages of 30.
    EXPECT_EQ(query->offset(), 130);
}

} // namespace
