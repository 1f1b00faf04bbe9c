#pragma once

#include <cstddef>
#include <string>

namespace engine::text {

// A file mapped read-only into memory. Every size of a font opens from the same mapping, so a label in a new
// size costs neither a file handle nor a copy of the font.
class MappedFile {
public:
    // Throws std::runtime_error naming the file when it can't be opened or mapped.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine::text
