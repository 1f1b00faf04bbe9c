/*
 * Describes a web request as a value and turns its response into callbacks. A descriptor comes
 * from Get or Post, Send stores the callbacks and passes it to the runner, and the runner's
 * templates below build the engine request. The response comes back through ResponseHandle, which
 * parses the body, picks the success or fail callback and then runs the complete callback. Those
 * templates are defined here because they need the full descriptor type.
 */
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "Api/Base/HttpMethod.h"
#include "Api/Base/HttpRequest.h"
#include "Misc/EncryptUtil.h"
#include "Misc/LogUtil.h"

namespace Api::Base {

// One web request: address, method, query or JSON body, whether it covers the screen, and its callbacks.
// T is the reply type, read from the reply body as JSON.
template <class T>
class APIConfig {
public:
    using SuccessCallback = std::function<void(const T&)>;
    using FailCallback = std::function<void(const std::string&)>;
    using CompleteCallback = std::function<void()>;

    std::string url;
    HttpMethod method = HttpMethod::GET;
    std::string param;
    std::string dataJsonString;
    bool isShowLoading = false;
    SuccessCallback successCallback;
    FailCallback failCallback;
    CompleteCallback completeCallback;

    static APIConfig Get(std::string url, std::string param, bool isShowLoading) {
        APIConfig config;
        config.url = std::move(url);
        config.method = HttpMethod::GET;
        config.param = std::move(param);
        config.isShowLoading = isShowLoading;
        return config;
    }

    // The body is the data as one line of JSON by its own writer's names; absent data sends no body.
    template <class D>
    static APIConfig Post(std::string url, const D* data, bool isShowLoading) {
        APIConfig config;
        config.url = std::move(url);
        config.method = HttpMethod::POST;
        // Serialised at once, so the caller's data need not outlive this call.
        config.dataJsonString = data ? nlohmann::ordered_json(*data).dump() : std::string();
        config.isShowLoading = isShowLoading;
        return config;
    }

    // Throws std::out_of_range("不支持的请求") for a method other than GET and POST, and sends nothing.
    void Send(SuccessCallback success, FailCallback fail, CompleteCallback complete) {
        // Checked before anything is stored or a runner is made, so a refused call leaves the
        // descriptor unchanged.
        if (method != HttpMethod::GET && method != HttpMethod::POST) throw std::out_of_range("不支持的请求");
        successCallback = std::move(success);
        failCallback = std::move(fail);
        completeCallback = std::move(complete);
        auto& runner = HttpRequest::EnsureInstance();
        if (method == HttpMethod::POST)
            runner.Post(*this);
        else
            runner.Get(*this);
    }

    // The reply body read into T; a JSON-object reply type takes only an object.
    static T ReadReply(const std::string& body) {
        auto json = nlohmann::ordered_json::parse(body);
        // For the two JSON types an array or a bare number is refused even though it parses; other
        // types rely on the conversion in get, which throws when the JSON does not fit.
        if constexpr (std::is_same_v<T, nlohmann::ordered_json> || std::is_same_v<T, nlohmann::json>) {
            if (!json.is_object()) throw std::invalid_argument("the reply is not a JSON object");
            return T(std::move(json));
        } else {
            return json.template get<T>();
        }
    }

    // The last step of a request: the callback that fits the outcome, then the complete callback.
    void ResponseHandle(const engine::WebResponse& response) const {
        using engine::WebOutcome;
        switch (response.outcome) {
            case WebOutcome::Success: {
                // Parsing has its own try block, apart from the success callback: an exception
                // thrown by that callback is logged in Call and does not also trigger the fail
                // callback.
                std::optional<T> reply;
                try {
                    reply = ReadReply(response.body);
                } catch (const std::exception& e) {
                    LogUtil::Warn(std::string("reply of a web request does not read: ") + e.what());
                    Call(failCallback, std::string("请求错误:") + "reply is not the expected JSON");
                    // Leaves the switch only, so the complete callback still runs after an
                    // unreadable reply.
                    break;
                }
                Call(successCallback, *reply);
                break;
            }
            case WebOutcome::ConnectionError:
            case WebOutcome::ProtocolError:
                // These two outcomes pass on the response body, while the default branch passes
                // the error text behind a prefix.
                Call(failCallback, response.body);
                break;
            default:
                Call(failCallback, "请求错误:" + response.error);
                break;
        }
        // Reached from each branch above, because Call contains standard exceptions from the
        // outcome callbacks.
        if (completeCallback) {
            try {
                completeCallback();
            } catch (const std::exception& e) {
                LogUtil::Error(std::string("complete callback of a web request failed: ") + e.what());
            }
        }
    }

private:
    // An empty callback is skipped. Exceptions derived from std::exception end here in the log;
    // anything else thrown passes through to the caller.
    template <class F, class A>
    static void Call(const F& callback, const A& argument) {
        if (!callback) return;
        try {
            callback(argument);
        } catch (const std::exception& e) {
            LogUtil::Error(std::string("callback of a web request failed: ") + e.what());
        }
    }
};

template <class T>
void HttpRequest::Get(const APIConfig<T>& config) {
    // The loading count must go up before Start, which already lowers it again when the send fails
    // at once.
    RequestHandle(config.isShowLoading);
    engine::WebRequest request;
    request.method = "GET";
    request.url = config.url;
    // Trimming only decides whether there is a query; the text is appended untrimmed. "c=2" turns
    // "/a" into "/a?c=2" and "/a?b=1" into "/a?b=1&c=2".
    if (!Misc::EncryptUtil::Trim(config.param).empty()) {
        request.url += config.url.find('?') == std::string::npos ? "?" : "&";
        request.url += config.param;
    }
    for (const auto& [name, value] : requestHeader)
        request.headers.emplace_back(name, value);
    // The descriptor is captured by copy, so the caller's object may be gone when the response
    // arrives.
    Start(std::move(request), config.isShowLoading,
          [config](const engine::WebResponse& response) { config.ResponseHandle(response); });
}

template <class T>
void HttpRequest::Post(const APIConfig<T>& config) {
    RequestHandle(config.isShowLoading);
    engine::WebRequest request;
    request.method = "POST";
    request.url = config.url;
    // A blank body is left unset; otherwise the JSON text is sent exactly as stored.
    if (!Misc::EncryptUtil::Trim(config.dataJsonString).empty()) request.body = config.dataJsonString;
    for (const auto& [name, value] : requestHeader)
        request.headers.emplace_back(name, value);
    Start(std::move(request), config.isShowLoading,
          [config](const engine::WebResponse& response) { config.ResponseHandle(response); });
}

}  // namespace Api::Base
