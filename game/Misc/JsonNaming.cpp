#include "Misc/JsonNaming.h"

namespace Misc {

namespace {
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
char ToLower(char c) {
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string JsonNaming::ToCamelCase(std::string_view name) {
    std::string out(name);
    if (out.empty() || !IsUpper(out[0])) return out;
    for (size_t i = 0; i < out.size() && IsUpper(out[i]); ++i) {
        // Inside a run of capitals the last one before a lower-case letter starts the next word.
        if (i > 0 && i + 1 < out.size() && IsLower(out[i + 1])) break;
        out[i] = ToLower(out[i]);
    }
    return out;
}

bool JsonNaming::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

}  // namespace Misc
