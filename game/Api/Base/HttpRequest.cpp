/*
 * Runs web requests for the game and keeps the loading state they share. RequestHandle raises a
 * count and Start sends; when the response arrives the callbacks run and EndLoading lowers the
 * count. The first loading request freezes time and shows the overlay, and the last one to end
 * undoes both. The panel owns the overlay, so it is reached through a life token.
 */
#include "Api/Base/HttpRequest.h"

#include "Misc/AppSettings.h"
#include "Misc/LogUtil.h"
#include "engine/core/Time.h"
#include "engine/ui/Element.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UISystem.h"

namespace Api::Base {

namespace {

// Above every screen and popup document.
constexpr int kOverlaySortOrder = 1'000'000;

std::unique_ptr<engine::ui::Element> MakeOverlay() {
    using namespace engine::ui;
    using engine::Color;
    auto overlay = std::make_unique<Element>();
    overlay->SetName("RequestLoading");
    overlay->AddClass("request-loading");
    auto& style = overlay->Style();
    style.SetPosition(Position::Absolute);
    style.SetLeft(Length::Px(0));
    style.SetTop(Length::Px(0));
    style.SetWidth(Length::Percent(100));
    style.SetHeight(Length::Percent(100));
    style.Set(Property::BackgroundColor, Color::Rgba(0.03f, 0.02f, 0.07f, 0.55f));
    style.Set(Property::JustifyContent, static_cast<int>(Justify::Center));
    style.Set(Property::AlignItems, static_cast<int>(Align::Center));
    auto* text = overlay->Add(std::make_unique<Label>("加载中…"));
    text->Style().SetFontSize(44);
    text->Style().Set(Property::Color, Color::Rgba(0.96f, 0.93f, 0.86f, 1));
    return overlay;
}

}  // namespace

HttpRequest::HttpRequest() {
    requestHeader.emplace("Content-Type", "application/json");
}

HttpRequest::~HttpRequest() = default;

void HttpRequest::OnCreate() {
    PersistentSingleton::OnCreate();
    // An instance that did not become the singleton leaves the web client's settings alone.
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
        // Cancelled requests are not counted down one by one: setting the count to one makes a
        // single EndLoading restore time and hide the overlay.
        loadingCount_ = 1;
        EndLoading(true);
    }
    if (auto* overlay = requestLoading()) engine::ui::UISystem::RemoveDocument(*overlay);
}

engine::ui::Element* HttpRequest::requestLoading() const {
    return requestLoadingLife_.expired() ? nullptr : requestLoading_;
}

void HttpRequest::ShowOverlay(bool shown) {
    // Also true after the panel was dropped with the old overlay on it, in which case a new one is
    // made.
    if (shown && !requestLoading()) {
        auto overlay = MakeOverlay();
        requestLoading_ = overlay.get();
        requestLoadingLife_ = overlay->LifeToken();
        engine::ui::UISystem::AddDocument(std::move(overlay), kOverlaySortOrder);
    }
    if (auto* overlay = requestLoading()) overlay->SetVisible(shown);
}

HttpRequest& HttpRequest::EnsureInstance() {
    if (auto* runner = Instance()) return *runner;
    auto* object = engine::GameObject::Create("HttpRequest");
    return *object->AddComponent<HttpRequest>();
}

void HttpRequest::RequestHandle(bool isShowLoading) {
    if (!isShowLoading) return;
    if (loadingCount_++ == 0) {
        // Saved only on the step from zero to one; a second loading request would otherwise save
        // the frozen zero. Two overlapping requests count 1, 2, 1, 0 and restore the scale once.
        timeScaleBefore_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0);
        ShowOverlay(true);
    }
}

void HttpRequest::EndLoading(bool isShowLoading) {
    // The zero check keeps an unmatched end from driving the count negative.
    if (!isShowLoading || loadingCount_ == 0) return;
    if (--loadingCount_ == 0) {
        ShowOverlay(false);
        engine::Time::SetTimeScale(timeScaleBefore_);
    }
}

void HttpRequest::Start(engine::WebRequest request, bool isShowLoading,
                        std::function<void(const engine::WebResponse&)> handle) {
    // The handler tests this reference before touching members, since a response may arrive after
    // the runner is gone.
    auto self = engine::Ref<HttpRequest>(this);
    // The id is known only once Send returns, after the handler was built, so both share this
    // cell.
    auto id = std::make_shared<engine::WebClient::Id>(0);
    try {
        *id = engine::WebClient::Default().Send(
            std::move(request),
            [self, id, isShowLoading, handle = std::move(handle)](const engine::WebResponse& r) {
                if (self) self->running_.erase(*id);
                handle(r);
                // Runs after the callbacks: a loading request started inside one keeps the count
                // above zero, so time stays frozen and the overlay stays up.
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
    // Relies on the handler not running inside Send; an erase before this insert would leave the
    // id in the set.
    running_.insert(*id);
}

}  // namespace Api::Base
