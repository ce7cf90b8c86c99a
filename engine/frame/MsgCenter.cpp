/*
 * Keeps two process-wide tables keyed by DataEventType, one of listener slots and one of cached
 * data, and answers queries and removals on them. The slot calls go through FindSlot, so a key
 * without a slot is a quiet no-op, false or a zero count.
 */
#include "engine/frame/MsgCenter.h"

#include <string>

#include "engine/core/Log.h"

namespace banked {

// The table is built on the first call, so code that runs during static initialisation can use it
// too.
std::map<DataEventType, std::unique_ptr<MsgCenter::SlotBase>>& MsgCenter::EventCache() {
    static std::map<DataEventType, std::unique_ptr<SlotBase>> table;
    return table;
}

std::map<DataEventType, std::unique_ptr<MsgCenter::Cache>>& MsgCenter::DataCache() {
    static std::map<DataEventType, std::unique_ptr<Cache>> table;
    return table;
}

MsgCenter::SlotBase* MsgCenter::FindSlot(DataEventType key) {
    auto it = EventCache().find(key);
    return it == EventCache().end() ? nullptr : it->second.get();
}

void MsgCenter::LogMismatch(DataEventType key, const char* what) {
    LogError("MsgCenter", "key " + std::to_string(static_cast<int>(key)) +
                              " used with other argument types than its " + what +
                              " was created with; ignored");
}

void MsgCenter::RemoveListener(DataEventType key, EventToken token) {
    if (auto* slot = FindSlot(key)) slot->RemoveToken(token);
}

// Empties the slot but leaves it in the table, so HasEvent stays true for the key afterwards.
void MsgCenter::RemoveListeners(DataEventType key) {
    if (auto* slot = FindSlot(key)) slot->Clear();
}

void MsgCenter::DeleteDataCache(DataEventType key) { DataCache().erase(key); }

bool MsgCenter::HasEvent(DataEventType key) { return FindSlot(key) != nullptr; }

std::size_t MsgCenter::ListenerCount(DataEventType key) {
    auto* slot = FindSlot(key);
    return slot ? slot->Count() : 0;
}

bool MsgCenter::HasDataCache(DataEventType key) { return DataCache().count(key) != 0; }

void MsgCenter::ResetForTests() {
    EventCache().clear();
    DataCache().clear();
}

}  // namespace banked
