// What the backend client decides its credentials by: this machine or not,
// the same origin or not, and where a redirect's reference leads.

#include "net/URL.h"

#include <gtest/gtest.h>

namespace {

TEST(URL, LoopbackHostsAreOnlyThisMachine) {
    const struct {
        const char* address;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:8080/api", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:1/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:8080/", true},
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://backend.example.com/", false},
        {"http://127.0.0.256/", false},
    };
    for (const auto& c : cases) {
        auto url = net::URL::URLWithString(c.address);
        ASSERT_TRUE(url) << c.address;
        EXPECT_EQ(url->isLoopback(), c.loopback) << c.address;
    }
}

TEST(URL, RedirectReferencesAndOrigins) {
    auto base = net::URL::URLWithString("http://127.0.0.1:8080/api/data/T?x=1");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->port(), 8080);
    // No port is written here, so the answer comes from the scheme.
    EXPECT_EQ(net::URL::URLWithString("https://example.com/")->port(), 443);
    const struct {
        const char* reference;
        bool sameOrigin;
    } cases[] = {
        {"/moved/T", true},
        {"other?y=2", true},
        {"http://127.0.0.1:8080/else", true},
        {"HTTP://127.0.0.1:8080/else", true},
        {"http://127.0.0.1:8081/else", false},
        {"https://127.0.0.1:8080/else", false},
        {"http://localhost:8080/else", false},
        {"//evil.example.com/x", false},
    };
    for (const auto& c : cases) {
        auto target = base->URLByResolvingReference(c.reference);
        ASSERT_TRUE(target) << c.reference;
        EXPECT_EQ(target->hasSameOriginAs(*base), c.sameOrigin)
            << c.reference << " -> " << target->absoluteString();
    }
}

} // namespace
