#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Misc {

// Raw DEFLATE (no zlib or gzip header) of UTF-8 text with a leading byte-order mark, as Base64.
struct CompressUtil {
    // A blank text (empty or only white space) gives nothing.
    static std::optional<std::string> ZipByDeflate(std::string_view text);
    // A blank text gives nothing; bad Base64 or a damaged stream throws std::runtime_error.
    static std::optional<std::string> UnZipByDeflate(std::string_view text);
};

}  // namespace Misc
