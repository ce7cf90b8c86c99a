#pragma once
// Moving a file the game cannot use out of the way, so the next start does not meet it again
// and a person can still look at it: "<path>.corrupt-20240301T081530Z" (with "-2", "-3", ...
// when that name is taken). The file is renamed, never deleted; whatever it is (a file, a FIFO,
// a link) is moved as it is, and what a link points at is not touched.
#include <optional>
#include <string>

namespace banked::data {

// The new name, or nothing (with `error` set to the reason) when it could not be moved.
std::optional<std::string> SetFileAside(const std::string& path, std::string* error = nullptr);

}  // namespace banked::data
