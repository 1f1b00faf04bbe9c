/*
 * Sends real requests to a server on the loopback address and checks what they put on the wire,
 * which callbacks run in what order, and how loading requests freeze the game clock. Replies are
 * delivered while frames are stepped, so a test has to keep calling Frames, directly or through
 * Run, until its callback has run. The /hold route keeps a reply back until the test sets the
 * matching released flag, which makes it possible to look at the state while a request is in
 * flight.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <vector>

#include "Api/Base/APIConfig.h"
#include "Api/Base/HttpRequest.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Element.h"
#include "engine/ui/UISystem.h"
#include "net/Loopback.h"
#include "support/EngineReset.h"

namespace {

using Api::Base::APIConfig;
using Api::Base::HttpMethod;
using Api::Base::HttpRequest;
using Json = nlohmann::ordered_json;

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        // All routes are registered before the server starts at the end of SetUp. The echo routes
        // send back what arrived, so a test can compare the request as the server saw it.
        auto& s = *http.server;
        s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            std::string query;
            for (const auto& [k, v] : req.params)
                query += k + "=" + v + ";";
            res.set_content(Json{{"query", query}, {"type", req.get_header_value("Content-Type")}}.dump(),
                            "application/json");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(Json{{"body", req.body},
                                 {"length", req.get_header_value("Content-Length")},
                                 {"type", req.get_header_value("Content-Type")}}
                                .dump(),
                            "application/json");
        });
        s.Get("/text",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        s.Get("/array", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("[1]", "application/json");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"message":"gone"})", "application/json");
        });
        s.Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
            // n picks the flag to wait for and has to be 0 or 1, the two slots of released.
            const int which = std::stoi(req.get_param_value("n"));
            while (!released[which])
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            res.set_content("{}", "application/json");
        });
        http.Start();
    }
    void TearDown() override {
        // Frees handlers still waiting in /hold, which would otherwise loop on and keep their
        // server threads busy.
        released[0] = released[1] = true;
        ResetEngine();
    }

    // Waits on the web client and then steps a frame, over and over until done() is true. The
    // limit of 1000 rounds turns a reply that never comes into a failure instead of a hang.
    template <class Done>
    void Frames(Done done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            engine::WebClient::Default().Wait(10);
            engine::Frame::Step(1.f / 60);
        }
        ASSERT_TRUE(done());
    }

    // Sends and runs frames until the request has ended; records which callbacks ran, in order.
    std::vector<std::string> Run(APIConfig<Json> config) {
        std::vector<std::string> calls;
        config.Send([&](const Json& reply) { calls.push_back("success:" + reply.dump()); },
                    [&](const std::string& text) { calls.push_back("fail:" + text); },
                    [&] { calls.push_back("complete"); });
        Frames([&] { return !calls.empty() && calls.back() == "complete"; });
        return calls;
    }

    Loopback<> http;
    // Atomic because the test thread sets the flags while server threads poll them.
    std::atomic<bool> released[2] = {false, false};
};

TEST_F(HttpRequestTest, GetAppendsTheParamAndEveryRequestCarriesTheJsonHeader) {
    struct Case {
        std::string path, param, query;
    };
    // A param is joined to a URL that already has a query, so a=1 and b=2 both arrive; an empty or
    // blank param adds nothing.
    const Case cases[] = {
        {"/echo", "api=mtop.common.getTimestamp", "api=mtop.common.getTimestamp;"},
        {"/echo?a=1", "b=2", "a=1;b=2;"},
        {"/echo", "   ", ""},
        {"/echo", "", ""},
    };
    for (const auto& c : cases) {
        auto calls = Run(APIConfig<Json>::Get(http.Url(c.path), c.param, false));
        // Exactly two calls: success and then complete, with no fail between them.
        ASSERT_EQ(calls.size(), 2u) << c.path;
        const Json expected = {{"query", c.query}, {"type", "application/json"}};
        EXPECT_EQ(calls[0], "success:" + expected.dump()) << c.param;
    }
}

TEST_F(HttpRequestTest, PostSendsTheBodyOrNone) {
    const Json data = {{"gift_code", "ABC"}};
    auto withBody = Run(APIConfig<Json>::Post(http.Url("/echo"), &data, false));
    // The length is that of the compact JSON text: {"gift_code":"ABC"} has 19 characters.
    const Json echoed = {{"body", R"({"gift_code":"ABC"})"}, {"length", "19"}, {"type", "application/json"}};
    EXPECT_EQ(withBody[0], "success:" + echoed.dump());
    // A typed null pointer stands for no body; the request still goes out as a POST with length 0
    // and the JSON header.
    const Json* absent = nullptr;
    auto without = Run(APIConfig<Json>::Post(http.Url("/echo"), absent, false));
    const Json empty = {{"body", ""}, {"length", "0"}, {"type", "application/json"}};
    EXPECT_EQ(without[0], "success:" + empty.dump());
}

TEST_F(HttpRequestTest, FailuresReachTheFailCallbackThenComplete) {
    struct Case {
        std::string url;
        std::string fail;
    };
    // An HTTP error passes on the reply's own body, a refused connection passes an empty text, and
    // a 200 reply that isn't a JSON object gets the parse message.
    const Case cases[] = {
        {http.Url("/missing"), R"(fail:{"message":"gone"})"},
        {"http://127.0.0.1:" + std::to_string(UnusedPort()) + "/", "fail:"},
        {http.Url("/text"), "fail:请求错误:reply is not the expected JSON"},
        {http.Url("/array"), "fail:请求错误:reply is not the expected JSON"},
    };
    for (const auto& c : cases) {
        auto calls = Run(APIConfig<Json>::Get(c.url, "", false));
        EXPECT_EQ(calls, (std::vector<std::string>{c.fail, "complete"})) << c.url;
    }
}

TEST_F(HttpRequestTest, UnknownMethodSendsNothing) {
    // Loading is switched on so that a freeze begun before the method is checked would show up as
    // a time scale other than 1.
    auto config = APIConfig<Json>::Get(http.Url("/echo"), "", true);
    config.method = static_cast<HttpMethod>(2);
    try {
        config.Send(nullptr, nullptr, nullptr);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "不支持的请求");
    }
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_TRUE(!HttpRequest::Instance() || HttpRequest::Instance()->RunningCount() == 0);
}

TEST_F(HttpRequestTest, LoadingFreezesTimeUntilTheLastLoadingRequestEnds) {
    // Half speed instead of 1 shows that the end of loading restores the earlier scale and doesn't
    // simply reset it to normal.
    engine::Time::SetTimeScale(0.5f);
    int done = 0;
    // Both requests are sent before any frame runs, so they overlap. Each waits for its own flag,
    // which lets the test end them one at a time.
    for (int n : {0, 1})
        APIConfig<Json>::Get(http.Url("/hold"), "n=" + std::to_string(n), true).Send(nullptr, nullptr, [&] {
            ++done;
        });
    auto& runner = *HttpRequest::Instance();
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(runner.IsLoading());
    // The overlay covers everything on the shared panel while a loading request runs.
    engine::ui::Element* overlay = runner.requestLoading();
    ASSERT_NE(overlay, nullptr);
    auto& root = engine::ui::UISystem::GetPanel().Root();
    EXPECT_EQ(overlay->Parent(), &root);
    // The last child of the root is drawn above its siblings, which is how the overlay covers the
    // other documents.
    EXPECT_EQ(root.ChildAt(root.ChildCount() - 1), overlay);
    // Read from the style set on it: no UI frame runs here to resolve it.
    auto shown = [overlay] {
        const auto* v = overlay->Style().Get(engine::ui::Property::Visibility);
        return v && std::get<int>(*v) == static_cast<int>(engine::ui::Visibility::Visible);
    };
    EXPECT_TRUE(shown());

    released[0] = true;
    Frames([&] { return done == 1; });
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);  // the second one still runs
    EXPECT_TRUE(runner.IsLoading());

    released[1] = true;
    Frames([&] { return done == 2; });
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(runner.IsLoading());
    EXPECT_FALSE(shown());

    // A request without the overlay leaves time alone.
    released[0] = false;
    // The flag was lowered again first, so this request is still held when the time scale is read.
    APIConfig<Json>::Get(http.Url("/hold"), "n=0", false).Send(nullptr, nullptr, [&] { ++done; });
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    released[0] = true;
    Frames([&] { return done == 3; });
}

TEST_F(HttpRequestTest, ADestroyedRunnerLeavesNothingFrozen) {
    engine::Time::SetTimeScale(1.f);
    bool called = false;
    APIConfig<Json>::Get(http.Url("/hold"), "n=0", true).Send(nullptr, nullptr, [&] { called = true; });
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    auto& root = engine::ui::UISystem::GetPanel().Root();
    // Counted while the overlay is attached, so its removal must leave exactly one fewer.
    const std::size_t documents = root.ChildCount();
    // Destroys the runner while its request is still held. One frame later the time scale must be
    // back at 1, although the request never completed.
    HttpRequest::Instance()->Owner().Destroy();
    engine::Frame::Step(1.f / 60);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_EQ(root.ChildCount(), documents - 1);  // the overlay went with its runner
    // Only now may the server answer. The 20 frames give the late reply a chance to arrive, and it
    // must not reach the complete callback of the destroyed runner.
    released[0] = true;
    for (int i = 0; i < 20; ++i)
        engine::Frame::Step(1.f / 60);
    EXPECT_FALSE(called);
}

}  // namespace
