#pragma once
// A whole file as text, for the staged drafts and the shipped set; nothing when it cannot be read.
#include <filesystem>
#include <optional>
#include <string>

namespace banked::levelgen {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace banked::levelgen
