#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Core/Base/PersistentSingleton.h"
#include "engine/net/WebClient.h"

namespace engine::ui {
class Element;
}

namespace Api::Base {

template <class T>
class APIConfig;

// The request runner: sends each descriptor on the engine's web client, which the frame loop polls, and
// calls back on the game thread. A request with the loading flag freezes game time and shows the loading
// overlay while it runs; the last such request to end restores the time scale set before the first began.
class HttpRequest : public Core::Base::PersistentSingleton<HttpRequest> {
public:
    HttpRequest();
    ~HttpRequest() override;

    // Headers sent with every request.
    std::map<std::string, std::string> requestHeader;

    // The loading overlay: a full-screen element on the shared UI panel, above every screen, that takes
    // every pointer while shown. Put on the panel at the first loading request; null before that or
    // once the panel was dropped.
    engine::ui::Element* requestLoading() const;
    bool IsLoading() const { return loadingCount_ > 0; }
    int RunningCount() const { return static_cast<int>(running_.size()); }

    template <class T>
    void Get(const APIConfig<T>& config);
    template <class T>
    void Post(const APIConfig<T>& config);

    // The runner of the scene, made on first use when the scene has none.
    static HttpRequest& EnsureInstance();

    // The shared first and last steps of every request.
    void RequestHandle(bool isShowLoading);
    void EndLoading(bool isShowLoading);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Start(engine::WebRequest request, bool isShowLoading,
               std::function<void(const engine::WebResponse&)> handle);

    void ShowOverlay(bool shown);

    engine::ui::Element* requestLoading_ = nullptr;
    std::weak_ptr<void> requestLoadingLife_;
    int loadingCount_ = 0;
    float timeScaleBefore_ = 1;
    std::set<engine::WebClient::Id> running_;
};

}  // namespace Api::Base
