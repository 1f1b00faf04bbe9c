/*
 * Turns text into Base64 of a raw DEFLATE stream and back, with zlib doing the compression and
 * EncryptUtil the Base64 and the blank test. Packing puts a UTF-8 byte-order mark in front of the
 * text; unpacking drops the mark when it is there and accepts text without it. A zlib failure in
 * either direction ends in std::runtime_error.
 */
#include "Misc/CompressUtil.h"

#include <zlib.h>

#include <stdexcept>

#include "Misc/EncryptUtil.h"

namespace Misc {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Far above any save; stops a damaged or hostile stream from filling the memory.
constexpr size_t kMaxInflated = 64u << 20;

bool IsBlank(std::string_view text) {
    return EncryptUtil::Trim(text).empty();
}

}  // namespace

std::optional<std::string> CompressUtil::ZipByDeflate(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    std::string input;
    input.reserve(kBom.size() + text.size());
    input.append(kBom).append(text);

    z_stream stream{};
    // Negative window bits select DEFLATE without header or checksum, with a 32 KB window; the
    // inflate side must pass the same -15.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate init failed");
    // deflateBound gives the worst-case size, so a single Z_FINISH call has room to reach
    // Z_STREAM_END.
    std::string out(deflateBound(&stream, static_cast<uLong>(input.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
    return EncryptUtil::Base64Encode(out);
}

std::optional<std::string> CompressUtil::UnZipByDeflate(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    std::string input = EncryptUtil::Base64Decode(text);

    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("inflate init failed");
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Tested after each 16 KB piece, so the output passes the limit by at most one buffer.
        // Changing rc ends the loop and leads to the throw below.
        if (out.size() > kMaxInflated) rc = Z_MEM_ERROR;
        // No progress with input left over means the stream ended early.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            rc = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) throw std::runtime_error("bad DEFLATE stream");
    if (std::string_view(out).starts_with(kBom)) out.erase(0, kBom.size());
    return out;
}

}  // namespace Misc
