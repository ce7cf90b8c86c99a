/*
 * Copies a whole file, byte for byte, into one string; a file that does not open gives nullopt
 * instead.
 */
#include "tools/levelgen/TextFile.h"

#include <fstream>
#include <sstream>

namespace banked::levelgen {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace banked::levelgen
