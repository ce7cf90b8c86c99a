#pragma once
// One copy of the game at a time on a data folder: two copies saving into the same folder
// would each overwrite the other's records. The game takes this lock for its whole run (an
// flock on "banked.lock" in the folder, which the system lets go when the process ends, however
// it ends); a second copy finds it taken and says so instead of starting.
#include <string>

namespace banked::data {

class DataFolderLock {
  public:
    enum class Claim {
        Held,         // this process holds the folder now
        InUse,        // another process holds it; Reason() says so in words
        Unavailable,  // no lock could be made (a read-only folder, say): logged, the run goes on
    };
    static constexpr const char* kFileName = "banked.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Claim Take(const std::string& folder);
    // Lets the folder go (the destructor does too).
    void Release();
    const std::string& Reason() const { return reason_; }

  private:
    int fd_ = -1;
    std::string reason_;
};

}  // namespace banked::data
