/*
 * Edits a single line of text whose caret is fixed at the end and whose selection is all or
 * nothing. Typing, pasting and backspace each build a new string, clear the selection and go
 * through SetValue; OnValueChanged then rewrites the inner label from the value, caret and
 * selection. Focus drives the blinking and SDL's text input.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/Clipboard.h"

namespace engine::ui {
namespace {

// Drops the last UTF-8 character.
void PopCodePoint(std::string& s) {
    // Continuation bytes have the form 10xxxxxx, so bytes are popped until a lead or ASCII byte
    // has gone. For "é" (C3 A9) both are removed.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

TextField::TextField() {
    AddClass("ui-text-field");
    SetFocusable(true);
    auto input = std::make_unique<Label>();
    input->AddClass("ui-text-field__input");
    // Pointer events skip the label and reach the field itself. Rich text is off so typed markup
    // shows as plain characters.
    input->SetPickingMode(PickingMode::Ignore);
    input->SetRichText(false);
    input_ = AddDirect(std::move(input));
    caret_ = &Schedule(
        [this] {
            caretOn_ = !caretOn_;
            // The value hasn't changed; this only redraws the label with or without the caret.
            OnValueChanged();
        },
        0.5f, 0.5f);
    caret_->Pause();
}

void TextField::ApplyAttributes(const Attributes& a) {
    // "value" wins over "text", and with neither the current value stays.
    SetValueWithoutNotify(a.GetString("value", a.GetString("text", value_)));
    selectAllOnFocus_ = a.GetBool("select-all-on-focus", selectAllOnFocus_);
    maxLength_ = a.GetInt("max-length", maxLength_);
}

void TextField::SelectAll() {
    allSelected_ = true;
    // AllSelected() is false for an empty value, so an empty field gets no highlight.
    input_->EnableClass("ui-text-field__input--selected", AllSelected());
}

void TextField::Insert(std::string_view text) {
    std::string next = allSelected_ ? std::string() : value_;
    for (char c : text)
        if (c != '\n' && c != '\r') next += c;
    if (maxLength_ >= 0) {
        // A negative limit means none. Text is appended, so the excess comes off its tail: "abcd"
        // plus "xyz" with a limit of 5 gives "abcdx".
        while (CodePoints(next) > static_cast<std::size_t>(maxLength_))
            PopCodePoint(next);
    }
    allSelected_ = false;
    SetValue(std::move(next));
    // Called directly because the highlight must go even when the value stays equal, as when
    // typing "a" over a selected "a".
    OnValueChanged();
}

void TextField::Paste() {
    Insert(Clipboard::GetText());
}

bool TextField::OnTextInput(std::string_view text) {
    if (!EnabledInHierarchy()) return false;
    Insert(text);
    return true;
}

bool TextField::OnKey(const SDL_KeyboardEvent& key) {
    if (!EnabledInHierarchy()) return false;
    const bool ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE: {
            std::string next = value_;
            if (allSelected_)
                next.clear();
            else
                PopCodePoint(next);
            allSelected_ = false;
            SetValue(std::move(next));
            OnValueChanged();
            return true;
        }
        case SDLK_v:
            // A plain letter is left unhandled here and arrives through OnTextInput instead.
            if (!ctrl) return false;
            Paste();
            return true;
        case SDLK_c:
            if (!ctrl) return false;
            // Copies the whole value, selected or not.
            Clipboard::SetText(value_);
            return true;
        case SDLK_a:
            if (!ctrl) return false;
            SelectAll();
            return true;
        default:
            return false;
    }
}

void TextField::OnValueChanged() {
    // The caret shows at the end while focused, blinking.
    input_->SetText(HasFocus() && caretOn_ && !AllSelected() ? value_ + "|" : value_);
    input_->EnableClass("ui-text-field__input--selected", AllSelected());
}

void TextField::OnFocusChanged(bool focused) {
    // Showing the caret at once on focus avoids waiting for the first blink.
    caretOn_ = focused;
    if (focused)
        caret_->Resume();
    else
        caret_->Pause();
    if (focused) {
        if (selectAllOnFocus_) SelectAll();
        // SDL's text input belongs to its video subsystem, so it is left alone when video isn't
        // initialised.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    } else {
        allSelected_ = false;
        input_->RemoveClass("ui-text-field__input--selected");
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    }
    OnValueChanged();
}

}  // namespace engine::ui
