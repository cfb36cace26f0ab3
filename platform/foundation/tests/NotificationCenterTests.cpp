/*
 * Checks which observers a posted notification reaches, in what order and on which thread. Each
 * test builds its own center, registers lambdas that write to a local list or counter, posts, and
 * compares the record. Observers registered without a queue have run by the time the post returns,
 * so their results are compared at once; the observer bound to the main queue runs when the main
 * run loop is turned. An observer is identified by an address or by the returned token, and
 * removal uses the same identity.
 */
#include "foundation/DispatchQueue.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"

#include <gtest/gtest.h>

TEST(NotificationCenter, ObserversRunInRegistrationOrderWithNameAndSenderFilters) {
    ns::NotificationCenter center;
    std::vector<std::string> calls;
    int sender = 0, other = 0;
    center.addObserverSelectorNameObject(
        &calls, [&](const ns::Notification& n) { calls.push_back("a:" + n.name); }, "EVENT_X", nullptr);
    // The empty name matches any name and the null sender any sender, so this block hears all
    // three posts.
    auto token = center.addObserverForNameObjectQueueUsingBlock(
        "", nullptr, nullptr, [&](const ns::Notification& n) { calls.push_back("all:" + n.name); });
    center.addObserverSelectorNameObject(
        &other, [&](const ns::Notification&) { calls.push_back("from sender"); }, "EVENT_X", &sender);

    center.postNotificationNameObject("EVENT_X", nullptr);
    // Sent by the right sender but under another name, so the third observer stays silent; name
    // and sender must both match.
    center.postNotificationNameObjectUserInfo("EVENT_Y", &sender, {{"object01", "id-1"}});
    // The one post that satisfies all three filters, so it ends with "from sender", the last
    // registered.
    center.postNotificationNameObject("EVENT_X", &sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:EVENT_X", "all:EVENT_X", "all:EVENT_Y", "a:EVENT_X",
                                               "all:EVENT_X", "from sender"}));
}

TEST(NotificationCenter, RemovalDuringAPostStopsLaterObserversAdditionsWaitForTheNextPost) {
    ns::NotificationCenter center;
    std::vector<int> calls;
    int first = 0, second = 0, third = 0;
    center.addObserverSelectorNameObject(
        &first,
        [&](const ns::Notification&) {
            calls.push_back(1);
            // The callback goes on using its captures after this call, so the center has to keep a
            // running callable alive even when its registration is gone.
            center.removeObserver(&first);  // itself
            center.removeObserver(&second); // a later one
            center.addObserverSelectorNameObject(
                &third, [&](const ns::Notification&) { calls.push_back(3); }, "E", nullptr);
        },
        "E", nullptr);
    center.addObserverSelectorNameObject(
        &second, [&](const ns::Notification&) { calls.push_back(2); }, "E", nullptr);

    center.postNotificationNameObject("E", nullptr);
    // The second observer was registered when the post began but is gone before its turn, and the
    // third was added too late for this post.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    center.postNotificationNameObject("E", nullptr);
    // The first observer removed itself, so it neither runs nor adds another copy of the third.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(NotificationCenter, RemovalByTokenAndByNameAndSender) {
    ns::NotificationCenter center;
    int count = 0, observer = 0, sender = 0;
    auto token = center.addObserverForNameObjectQueueUsingBlock(
        "E", nullptr, nullptr, [&](const ns::Notification&) { count += 100; });
    center.addObserverSelectorNameObject(
        &observer, [&](const ns::Notification&) { count += 1; }, "E", nullptr);
    center.addObserverSelectorNameObject(
        &observer, [&](const ns::Notification&) { count += 10; }, "F", nullptr);
    center.removeObserver(token);
    center.removeObserverNameObject(&observer, "F", &sender); // registered for any sender: stays
    center.postNotificationNameObject("E", nullptr);
    center.postNotificationNameObject("F", nullptr);
    // 1 from "E" and 10 from "F"; the removed block would have added 100.
    EXPECT_EQ(count, 11);
    // With a null sender the "F" registration does go. The one for "E" under the same observer
    // stays, so the next two posts add 1 and give 12.
    center.removeObserverNameObject(&observer, "F", nullptr);
    center.postNotificationNameObject("F", nullptr);
    center.postNotificationNameObject("E", nullptr);
    EXPECT_EQ(count, 12);
}

TEST(NotificationCenter, BlockObserverWithTheMainQueueRunsOnTheMainRunLoop) {
    ns::NotificationCenter center;
    std::vector<std::string> seen;
    auto token = center.addObserverForNameObjectQueueUsingBlock(
        "E", nullptr, &ns::DispatchQueue::main(), [&](const ns::Notification& n) {
            EXPECT_TRUE(ns::isMainThread());
            seen.push_back(n.userInfo.at("object01").asString());
        });
    std::thread poster([&] {
        center.postNotificationNameObjectUserInfo("E", nullptr, {{"object01", "m1"}});
    });
    poster.join();
    // The post has returned, since its thread is joined, yet nothing was delivered: the block was
    // queued and not run on the posting thread. The list needs no lock because the main thread
    // alone touches it.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(ns::RunLoop::mainRunLoop().runUntil([&] { return !seen.empty(); }, 5));
    EXPECT_EQ(seen, (std::vector<std::string>{"m1"}));
}
