#pragma once

namespace engine::text {

// The few line-breaking classes Chinese and mixed Latin text need: ideographs break anywhere, Latin words
// stay whole, closing punctuation never starts a line and opening punctuation never ends one.
enum class BreakClass {
    Space,
    Ideograph,   // CJK ideographs, kana, hangul and full-width forms that are not punctuation
    Closing,     // may not start a line: ，。、！？）」 and their Latin kin , . ! ? ) ] %
    Opening,     // may not end a line: （「『【《 ( [ {
    Alphabetic,  // Latin letters, digits and everything else that forms words
};

BreakClass ClassOf(char32_t cp);

// Whether a line may be broken between two adjacent characters (spaces themselves hang at the line's end).
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace engine::text
