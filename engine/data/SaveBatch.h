#pragma once
// One save for a change made of several steps. A record's owner asks its SaveBatch before each
// save: while a batch is open the save waits, and the end of the outermost batch saves once if
// any step asked for it. So a purchase (the price, then the reward) or a level won (marked
// played, then the next level drawn) reaches the disk whole or not at all.
//
//     auto once = playerMgr.SaveOnce();  // a Scope over the manager's batch
//     playerMgr.CostChip(200);           // noted, not written
//     playerMgr.GetReward("20102001");   // noted, not written
//     // the Scope ends: one save of the whole record
#include <functional>

namespace banked::data {

class SaveBatch {
  public:
    // True when a batch is open: the save asked for now is noted and made at its end.
    bool Defers();
    bool IsOpen() const { return depth_ > 0; }

    // An open batch for as long as it lives; `save` writes the record at the end, once, when
    // this is the outermost batch and a save was asked for inside it.
    class Scope {
      public:
        Scope(SaveBatch& batch, std::function<bool()> save);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        SaveBatch& batch_;
        std::function<bool()> save_;
    };

  private:
    int depth_ = 0;
    bool pending_ = false;
};

}  // namespace banked::data
