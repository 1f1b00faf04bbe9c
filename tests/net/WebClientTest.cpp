/*
 * Checks an HTTP client against real cpp-httplib servers on the loopback interface: what it sends,
 * how failures are reported, which thread runs the callback, what cancelling does and whether an
 * unknown certificate is refused. The callback given to Send runs from Poll, so each test has to
 * drive a Wait and Poll loop, either itself or through Fetch. The fixture gives every plain HTTP
 * test its own running server and client, while the TLS test builds both for itself around a
 * throwaway certificate.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/WebClient.h"
#include "net/Loopback.h"

namespace {

using engine::WebClient;
using engine::WebOutcome;
using engine::WebRequest;
using engine::WebResponse;

// Turns the asynchronous Send into a blocking call. The callback writes to locals through
// references, so it has to run while this frame is alive. The loop stops after 1000 rounds: a
// reply that never comes fails the expectation below instead of hanging the test run.
WebResponse Fetch(WebClient& client, WebRequest request) {
    WebResponse result;
    bool done = false;
    client.Send(std::move(request), [&](const WebResponse& r) {
        result = r;
        done = true;
    });
    for (int i = 0; i < 1000 && !done; ++i) {
        client.Wait(20);
        client.Poll();
    }
    EXPECT_TRUE(done);
    return result;
}

class WebClientTest : public ::testing::Test {
protected:
    // Routes go in before Start, because the server thread may look them up as soon as it listens.
    void SetUp() override {
        auto& s = *http.server;
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("api"),
                            "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Length") + "|" + req.body, "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"message":"no such code"})", "application/json");
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            res.set_content("late", "text/plain");
        });
        // One byte over the client's limit, the smallest reply it has to reject.
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(WebClient::MaxReplyBytes + 1, 'x'), "text/plain");
        });
        http.Start();
    }
    // Members are destroyed in reverse order, so the client is gone before the server is stopped.
    Loopback<> http;
    WebClient client;
};

TEST_F(WebClientTest, GetAndPostCarryHeadersQueryAndRawBody) {
    const std::vector<std::pair<std::string, std::string>> json = {{"Content-Type", "application/json"}};
    auto get = Fetch(client, {"GET", http.Url("/echo?api=mtop.common.getTimestamp"), json, std::nullopt});
    EXPECT_EQ(get.outcome, WebOutcome::Success);
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, "application/json|mtop.common.getTimestamp");

    auto post = Fetch(client, {"POST", http.Url("/echo"), json, std::string(R"({"gift_code":"礼包"})")});
    EXPECT_EQ(post.outcome, WebOutcome::Success);
    // The length counts bytes, not characters: 16 ASCII bytes plus two characters of three UTF-8
    // bytes each make 22.
    EXPECT_EQ(post.body, "22|{\"gift_code\":\"礼包\"}");

    // A POST without a body still has to announce a length of 0; without the header the reply
    // would be "|".
    auto empty = Fetch(client, {"POST", http.Url("/echo"), json, std::nullopt});
    EXPECT_EQ(empty.body, "0|");
}

TEST_F(WebClientTest, FailuresEndInTheirOutcome) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/";

    struct Case {
        std::string url;
        WebOutcome outcome;
        std::string body;
    };
    // A 404 keeps the body the server sent, whereas an oversized reply is dropped whole, not cut
    // to the limit. The file URL must fail like an unreachable host and give back none of the
    // file.
    const Case cases[] = {
        {http.Url("/missing"), WebOutcome::ProtocolError, R"({"message":"no such code"})"},
        {refused, WebOutcome::ConnectionError, ""},
        {http.Url("/huge"), WebOutcome::DataProcessingError, ""},
        {"file:///etc/passwd", WebOutcome::ConnectionError, ""},
    };
    for (const auto& c : cases) {
        auto r = Fetch(client, {"GET", c.url, {}, std::nullopt});
        EXPECT_EQ(r.outcome, c.outcome) << c.url;
        EXPECT_EQ(r.body, c.body) << c.url;
        if (c.outcome != WebOutcome::ProtocolError) {
            EXPECT_FALSE(r.error.empty()) << c.url;
        }
    }
    // The handler sleeps for a full second, so this limit runs out first. It is set after the
    // table so that it can't affect those cases.
    client.SetTimeout(0.2);
    auto late = Fetch(client, {"GET", http.Url("/slow"), {}, std::nullopt});
    EXPECT_EQ(late.outcome, WebOutcome::ConnectionError);
    EXPECT_EQ(late.error, "Request timeout");
}

TEST_F(WebClientTest, CallbacksRunOnlyInsidePollOnThePollingThread) {
    bool called = false;
    std::thread::id callbackThread;
    client.Send({"GET", http.Url("/echo"), {}, std::nullopt}, [&](const WebResponse&) {
        called = true;
        callbackThread = std::this_thread::get_id();
    });
    // Leaves time for the reply to arrive, so that a callback run without Poll would show up here.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(called);
    for (int i = 0; i < 500 && !called; ++i) {
        client.Wait(20);
        client.Poll();
    }
    EXPECT_TRUE(called);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    auto id =
        client.Send({"GET", http.Url("/echo"), {}, std::nullopt}, [&](const WebResponse&) { called = true; });
    client.Cancel(id);
    EXPECT_EQ(client.Pending(), 0u);
    bool other = false;
    // The second request acts as a marker: by the time it has been answered, a callback from the
    // cancelled one would have had its chance to run.
    client.Send({"GET", http.Url("/echo"), {}, std::nullopt}, [&](const WebResponse&) { other = true; });
    for (int i = 0; i < 500 && !other; ++i) {
        client.Wait(20);
        client.Poll();
    }
    EXPECT_TRUE(other);
    EXPECT_FALSE(called);
}

struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Using the subject as issuer is what makes the certificate self-signed. The signature
        // covers the fields set above, so signing comes last.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(WebClientTls, UntrustedCertificateIsRefused) {
    SelfSigned identity;
    Loopback<httplib::SSLServer> https(std::make_unique<httplib::SSLServer>(identity.cert, identity.key));
    ASSERT_TRUE(https.server->is_valid());
    bool served = false;
    https.server->Get("/", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("secret", "text/plain");
    });
    https.Start();
    WebClient client;
    auto r = Fetch(client, {"GET", https.Url("/", "https"), {}, std::nullopt});
    EXPECT_EQ(r.outcome, WebOutcome::ConnectionError);
    EXPECT_TRUE(r.body.empty());
    // The client has to give up during the handshake; refusing only after the request was sent
    // would already have reached the handler.
    EXPECT_FALSE(served);
}

}  // namespace
