#pragma once
// The log kept on disk, so a run started from a launcher (no terminal) keeps its lines: one
// file that is rotated before it outgrows its limit, the older files kept as FILE.1, FILE.2 ...
// and the oldest dropped.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace banked {

// The folder names the saves' folder has too (~/.local/share/Orvane/Banked).
inline constexpr const char* kAppOrganization = "Orvane";
inline constexpr const char* kAppName = "Banked";
inline constexpr const char* kLogFileName = "banked.log";

// $XDG_STATE_HOME/Orvane/Banked, or ~/.local/state/Orvane/Banked when that variable is not
// an absolute path; empty without a home folder either.
std::string DefaultLogFolder();

class RotatingLogFile {
  public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;
    static constexpr int kDefaultKeptFiles = 3;  // the file and two older ones

    // Appends to `path` (its folder is made). IsOpen() tells whether it could be opened.
    explicit RotatingLogFile(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes,
                             int keptFiles = kDefaultKeptFiles);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }
    // Writes one whole line (the newline is added), rotating first if it would not fit.
    void WriteLine(std::string_view line);

  private:
    void Open();
    void Rotate();

    std::string path_;
    std::uintmax_t maxBytes_;
    int keptFiles_;
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
    std::string error_;
};

}  // namespace banked
