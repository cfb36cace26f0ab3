// The messaging client's own rules; its exchanges with the service run
// against the sample backend in the framework's push tests.
#include "backend/Client.h"
#include "backend/MessagingService.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Every byte gives two digits, so 0x00 and 0x0f keep their leading zeros as "00" and "0f". An
// empty token gives an empty text.
TEST(MessagingService, TheTokensTextIsItsBytesInLowerCaseHexadecimal) {
    EXPECT_EQ(backend::MessagingService::deviceTokenAsString(ns::Data({0x00, 0x0f, 0xa0, 0xff})), "000fa0ff");
    EXPECT_EQ(backend::MessagingService::deviceTokenAsString(ns::Data()), "");
}

TEST(MessagingService, NothingIsAskedBeforeTheDeviceIsRegisteredAndAnEmptyTokenRaises) {
    backend::MessagingService messaging;
    std::shared_ptr<backend::Fault> fault;
    EXPECT_FALSE(messaging.subscribe("news", &fault));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message(), "The device is not registered for push notifications.");
    // Cleared so that the check after unsubscribe proves that call set a fault of its own.
    fault.reset();
    EXPECT_FALSE(messaging.unsubscribe("news", &fault));
    EXPECT_TRUE(fault);
    EXPECT_FALSE(messaging.deviceRegistrationId());
    // The empty token is reported by an exception to the caller, not through the two handlers,
    // which are null here.
    EXPECT_THROW(messaging.registerDeviceTokenResponseError(ns::Data(), nullptr, nullptr),
                 std::invalid_argument);
}
