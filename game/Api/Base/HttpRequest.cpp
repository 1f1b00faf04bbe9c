#include "Api/Base/HttpRequest.h"

#include "Misc/AppSettings.h"
#include "Misc/LogUtil.h"
#include "engine/app/Time.h"
#include "engine/ui/Element.h"

namespace Api::Base {

HttpRequest::HttpRequest() : requestLoading_(std::make_unique<engine::ui::Element>()) {
    requestHeader.emplace("Content-Type", "application/json");
    requestLoading_->SetName("RequestLoading");
    requestLoading_->AddClass("request-loading");
    auto& style = requestLoading_->Style();
    style.SetPosition(engine::ui::Position::Absolute);
    style.SetLeft(engine::ui::Length::Px(0));
    style.SetTop(engine::ui::Length::Px(0));
    style.SetWidth(engine::ui::Length::Percent(100));
    style.SetHeight(engine::ui::Length::Percent(100));
    requestLoading_->SetVisible(false);
}

HttpRequest::~HttpRequest() = default;

void HttpRequest::OnCreate() {
    PersistentSingleton::OnCreate();
    if (Instance() != this) return;
    engine::WebClient::Default().SetTimeout(Misc::AppSettings::Get().requestTimeoutSeconds);
    engine::WebClient::PollEachFrame();
}

void HttpRequest::OnDestroy() {
    // Requests in flight end with the runner; time must not stay frozen behind them.
    for (auto id : running_)
        engine::WebClient::Default().Cancel(id);
    running_.clear();
    if (loadingCount_ > 0) {
        loadingCount_ = 1;
        EndLoading(true);
    }
}

HttpRequest& HttpRequest::EnsureInstance() {
    if (auto* runner = Instance()) return *runner;
    auto* object = engine::GameObject::Create("HttpRequest");
    return *object->AddComponent<HttpRequest>();
}

void HttpRequest::RequestHandle(bool isShowLoading) {
    if (!isShowLoading) return;
    if (loadingCount_++ == 0) {
        timeScaleBefore_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
        requestLoading_->SetVisible(true);
    }
}

void HttpRequest::EndLoading(bool isShowLoading) {
    if (!isShowLoading || loadingCount_ == 0) return;
    if (--loadingCount_ == 0) {
        requestLoading_->SetVisible(false);
        engine::Time::SetTimeScale(timeScaleBefore_);
    }
}

void HttpRequest::Start(engine::WebRequest request, bool isShowLoading,
                        std::function<void(const engine::WebResponse&)> handle) {
    auto self = engine::Ref<HttpRequest>(this);
    auto id = std::make_shared<engine::WebClient::Id>(0);
    try {
        *id = engine::WebClient::Default().Send(
            std::move(request),
            [self, id, isShowLoading, handle = std::move(handle)](const engine::WebResponse& r) {
                if (self) self->running_.erase(*id);
                handle(r);
                if (self) self->EndLoading(isShowLoading);
            });
    } catch (const std::exception& e) {
        // Not sent at all: the request still ends through its callbacks.
        LogUtil::Error(std::string("web request not sent: ") + e.what());
        engine::WebResponse failed;
        failed.outcome = engine::WebOutcome::ConnectionError;
        failed.error = e.what();
        handle(failed);
        EndLoading(isShowLoading);
        return;
    }
    running_.insert(*id);
}

}  // namespace Api::Base
