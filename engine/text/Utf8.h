#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

// Decodes one code point at `pos` and advances past it. Malformed bytes decode as U+FFFD, one byte at a time,
// so broken input never stalls or reads past the end.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine::text
