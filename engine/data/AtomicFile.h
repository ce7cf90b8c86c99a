#pragma once
// Writing a whole file so that it is never half-written: the text goes to a temporary file
// beside it, which is flushed to disk and renamed over the old file (and the folder is
// synced), so after a crash or power loss the file holds either the old or the new text.
//
// The temporary file is made anew for each write, with a name no one else uses
// ("PlayerData.bin.tmp-4242-1a2b3c4d": the process and a random part) and created exclusively
// without following links: a link planted in the folder cannot turn a save into a write
// somewhere else, and two writers of the same file never share a temporary.
//
// For kill tests, BANKED_KILL_AT_RENAME=N makes the process kill itself just before its Nth
// rename (see AtomicFile.cpp); unset, as in every real run, it costs one getenv per write.
#include <cstddef>
#include <string>
#include <string_view>

namespace banked::data {

// False, logged with the reason, when the file could not be written; it is then unchanged.
// The folder is created when missing.
bool WriteFileAtomically(std::string_view text, const std::string& fullPath);

// Removes temporaries a write cut short left in `folder` and the folders under it (a crash
// between creating and renaming one): only files and links named like ours, never folders.
// Call it while no other write can be under way (the data folder's lock is held). Returns how
// many were removed.
std::size_t RemoveStaleTemporaries(const std::string& folder);

}  // namespace banked::data
