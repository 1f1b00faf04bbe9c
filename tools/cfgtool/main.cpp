// cfgtool <source dir> <output dir>: compiles every table source <name>.json into the byte file
// <name>. Nothing is written unless every table compiles.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "TableCompiler.h"
#include "TableSchema.h"

namespace fs = std::filesystem;

namespace {

// An empty file sets failbit on `text`, as nothing was inserted, but str() still returns an empty
// string, and that goes on to the compiler.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw cfgtool::SourceError(path.filename().string() + ": cannot open " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary sits beside its target, so the rename stays on one file system and replaces the
// old file in one step instead of leaving it half written.
void WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename; renaming earlier could expose a
        // file whose last bytes still sit in the buffer.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cfgtool <table source dir> <output dir>\n";
        return 2;
    }
    const fs::path sourceDir = argv[1];
    const fs::path outDir = argv[2];
    try {
        // outputs[i] belongs to AllTables()[i], which the writing loop relies on. A throw while
        // this is being filled skips that loop and the folder creation.
        std::vector<std::vector<std::uint8_t>> outputs;
        for (const auto& table : cfgtool::AllTables()) {
            const std::string name = table.file + ".json";
            outputs.push_back(cfgtool::CompileTable(table, name, ReadFile(sourceDir / name)));
        }
        fs::create_directories(outDir);
        for (std::size_t i = 0; i < outputs.size(); ++i)
            WriteFileAtomically(outDir / cfgtool::AllTables()[i].file, outputs[i]);
    } catch (const std::exception& e) {
        std::cerr << "cfgtool: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
