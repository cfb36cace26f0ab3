// Peers over https are verified: a server whose certificate no authority
// signed is refused.
#include "foundation/RunLoop.h"
#include "net/URLConnection.h"
#include "net/URLError.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A certificate for 127.0.0.1 that signs itself.
struct SelfSignedCertificate {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();

    SelfSignedCertificate() {
        // The version field counts from zero, so 2 means X.509 version 3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from an hour ago until an hour from now, so the dates give no ground for a
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, and the key below signs its own certificate, so no
        // authority stands behind it.
        X509_set_issuer_name(certificate, name);
        // The signature covers the fields set above, so it has to come last.
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

// Either ending sets done, so a load that wrongly succeeds ends the wait at once and then fails
// the test for its missing error.
class Recorder : public net::URLConnectionDelegate {
public:
    std::shared_ptr<ns::Error> error;
    bool done = false;
    bool received = false;
    void connectionDidReceiveData(net::URLConnection&, const ns::Data&) override { received = true; }
    void connectionDidFailWithError(net::URLConnection&, const std::shared_ptr<ns::Error>& failure) override {
        error = failure;
        done = true;
    }
    void connectionDidFinishLoading(net::URLConnection&) override { done = true; }
};

TEST(URLConnectionTLS, UntrustedCertificateIsRefused) {
    // Declared before the server, so the key and certificate are freed after it is gone.
    SelfSignedCertificate credentials;
    httplib::SSLServer server(credentials.certificate, credentials.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    auto recorder = std::make_shared<Recorder>();
    auto connection = net::URLConnection::connectionWithRequestDelegate(
        net::URLRequest::requestWithURL(
            net::URL::URLWithString("https://127.0.0.1:" + std::to_string(port) + "/secret")),
        recorder);
    EXPECT_TRUE(ns::RunLoop::currentRunLoop().runUntil([&] { return recorder->done; }, 30));
    // The server is stopped and its thread joined before the ASSERT below, which returns on
    // failure; destroying a thread that is still joinable would end the whole test program.
    server.stop();
    serving.join();

    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->code(), net::URLErrorServerCertificateUntrusted);
    // Refusal has to come before any of the body reaches the delegate.
    EXPECT_FALSE(recorder->received);
}

} // namespace
