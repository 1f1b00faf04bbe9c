/*
 * Puts a single sign-in sheet on the UI panel and passes the player's choice to a callback. Show
 * builds the document from the layout and style below, wires its buttons, records it in the state
 * behind Current and gives ownership to the UI system. The buttons, a second Show and Dismiss all
 * end in Close, which clears that state before it answers. Because the UI owns the elements, a
 * life token decides whether the stored root pointer may still be used.
 */
#include "engine/sdk/SignInSheet.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/Template.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The SDK's look, not the game's: a light sheet that rises from the bottom edge over a dimmed game.
constexpr const char* kLayout = R"xml(
<Document>
    <Element name="SdkBackdrop" class="sdk-backdrop">
        <Element name="SdkSheet" class="sdk-sheet">
            <Element class="sdk-handle"/>
            <Label class="sdk-title" text="商店账号登录"/>
            <Element class="sdk-account">
                <Element class="sdk-avatar"/>
                <Element class="sdk-account__text">
                    <Label class="sdk-caption" text="本机账号"/>
                    <Label name="SdkAccount" class="sdk-name"/>
                </Element>
            </Element>
            <Label class="sdk-caption sdk-notice" text="登录即授权游戏读取你的账号标识，用于保存游戏进度。"/>
            <Element class="sdk-buttons">
                <Button name="SdkCancel" class="sdk-btn sdk-btn--cancel" text="取消"/>
                <Button name="SdkConfirm" class="sdk-btn sdk-btn--confirm" text="登录"/>
            </Element>
        </Element>
    </Element>
</Document>
)xml";

// The selectors match the class attributes in the layout above, so a class has to be renamed in
// both. The Sdk... element names are looked up by the functions below instead.
constexpr const char* kStyle = R"css(
.sdk-backdrop { position: absolute; left: 0; top: 0; right: 0; bottom: 0; justify-content: flex-end;
    background-color: rgba(0, 0, 0, 0.55); }
.sdk-sheet { background-color: #f7f7fa; border-radius: 40px; padding: 24px 64px 72px 64px;
    margin: 0 24px 24px 24px; align-items: stretch; }
.sdk-handle { align-self: center; width: 120px; height: 10px; border-radius: 5px;
    background-color: #c9c9d2; margin-bottom: 40px; }
.sdk-title { font-size: 48px; font-weight: bold; color: #1d1d26; text-align: center; margin-bottom: 48px; }
.sdk-account { flex-direction: row; align-items: center; padding: 32px; border-radius: 24px;
    background-color: #ffffff; border-width: 2px; border-color: #e1e1e8; margin-bottom: 32px; }
.sdk-avatar { width: 96px; height: 96px; border-radius: 48px; background-color: #2f7cf6; margin-right: 32px; }
.sdk-account__text { flex-grow: 1; }
.sdk-caption { font-size: 30px; color: #7a7a88; }
.sdk-name { font-size: 42px; font-weight: bold; color: #1d1d26; margin-top: 8px; }
.sdk-notice { margin-bottom: 56px; }
.sdk-buttons { flex-direction: row; justify-content: space-between; }
.sdk-btn { width: 440px; height: 112px; border-radius: 56px; font-size: 42px; font-weight: bold;
    text-align: center; vertical-align: middle; justify-content: center; align-items: center; }
.sdk-btn--cancel { background-color: #e6e6ee; color: #3a3a48; }
.sdk-btn--confirm { background-color: #2f7cf6; color: #ffffff; }
.sdk-btn:active { opacity: 0.8; }
)css";

// The sheet on screen. root does not own the element; life expires with it, and answer is the
// callback still owed.
struct Shown {
    ui::Element* root = nullptr;
    std::weak_ptr<void> life;
    SignInSheet::Answer answer;
};

Shown& Current() {
    static Shown shown;
    return shown;
}

// The UI may destroy the document without going through Close, leaving root set but dangling. The
// token catches that case, so test this before following root.
bool Alive() {
    auto& s = Current();
    return s.root && !s.life.expired();
}

// The answer is taken out and the state cleared before the call, so the callback may show a new
// sheet without this one wiping it. The Alive test must come while root and life are still set.
// With tell false the answer is dropped uncalled.
void Close(bool confirmed, bool tell) {
    auto& s = Current();
    auto answer = std::move(s.answer);
    s.answer = nullptr;
    if (Alive()) ui::UISystem::RemoveDocument(*s.root);
    s.root = nullptr;
    s.life.reset();
    if (tell && answer) answer(confirmed);
}

}  // namespace

void SignInSheet::Show(std::string account, Answer answer) {
    if (IsShown()) Close(false, true);
    // Parsed on the first Show and kept; later calls only make a new instance of the layout.
    static const auto layout = ui::Template::Parse(kLayout, "store sign-in sheet");
    static const auto style = std::make_shared<const ui::StyleSheet>(ui::StyleSheet::Parse(kStyle, "store sign-in sheet"));
    auto root = layout->Instantiate();
    root->AddStyleSheet(style);
    root->SetName("StoreSignInSheet");
    root->Style().SetPosition(ui::Position::Absolute);
    // Absolute position with all four offsets at zero stretches the root over its whole parent.
    for (auto p : {ui::Property::Left, ui::Property::Top, ui::Property::Right, ui::Property::Bottom})
        root->Style().Set(p, ui::Length::Px(0));
    root->Q<ui::Label>("SdkAccount")->SetText(account);
    // The actions capture nothing and reach the sheet through Current, so they hold no pointer
    // that could go stale.
    root->Q<ui::Button>("SdkConfirm")->SetClickAction([] { Close(true, true); });
    root->Q<ui::Button>("SdkCancel")->SetClickAction([] { Close(false, true); });
    auto& s = Current();
    // The pointer and the token have to be taken before root is moved into AddDocument.
    s.root = root.get();
    s.life = root->LifeToken();
    s.answer = std::move(answer);
    ui::UISystem::AddDocument(std::move(root), sortOrder);
}

bool SignInSheet::IsShown() {
    return Alive();
}

void SignInSheet::Dismiss() {
    Close(false, false);
}

// Null once the sheet is gone, so callers should fetch it afresh rather than keep the pointer.
ui::Element* SignInSheet::Root() {
    return Alive() ? Current().root : nullptr;
}

ui::Button* SignInSheet::ConfirmButton() {
    return Alive() ? Current().root->Q<ui::Button>("SdkConfirm") : nullptr;
}

ui::Button* SignInSheet::CancelButton() {
    return Alive() ? Current().root->Q<ui::Button>("SdkCancel") : nullptr;
}

// Tries the password database entry of the real user id, then the USER variable, then a fixed
// text. Empty names are passed over, so the result is never empty: no entry and USER="" give the
// fixed text. The name is copied into the returned string because getpwuid reuses its storage.
std::string SignInSheet::LocalAccount() {
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_name && *user->pw_name)
        return user->pw_name;
    if (const char* name = std::getenv("USER"); name && *name) return name;
    return "本机用户";
}

}  // namespace engine
