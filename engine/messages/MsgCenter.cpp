/*
 * Holds the two process-wide tables of the bus, listeners by key and last sent values by key, with
 * the operations that need no argument types. The header's templates create the entries; the
 * functions here find, empty or erase them.
 */
#include "engine/messages/MsgCenter.h"

#include <string>

#include "engine/core/Log.h"

namespace banked::engine {

std::map<MsgKey, std::unique_ptr<MsgCenter::SlotBase>>& MsgCenter::EventCache() {
    // Built on first use, so it is ready even for calls made during static initialization.
    static std::map<MsgKey, std::unique_ptr<SlotBase>> table;
    return table;
}

std::map<MsgKey, std::unique_ptr<MsgCenter::Cache>>& MsgCenter::DataCache() {
    static std::map<MsgKey, std::unique_ptr<Cache>> table;
    return table;
}

MsgCenter::SlotBase* MsgCenter::FindSlot(MsgKey key) {
    auto it = EventCache().find(key);
    return it == EventCache().end() ? nullptr : it->second.get();
}

void MsgCenter::LogMismatch(MsgKey key, const char* what) {
    LogError("MsgCenter", "key " + std::to_string(key.value) + " used with other argument types than its " +
                              what + " was created with; ignored");
}

void MsgCenter::RemoveListener(MsgKey key, EventToken token) {
    if (auto* slot = FindSlot(key)) slot->RemoveToken(token);
}

void MsgCenter::RemoveListeners(MsgKey key) {
    if (auto* slot = FindSlot(key)) slot->Clear();
}

// This also releases the record's argument types: the next SetDataCache for the key fixes them
// anew.
void MsgCenter::DeleteDataCache(MsgKey key) { DataCache().erase(key); }

bool MsgCenter::HasEvent(MsgKey key) { return FindSlot(key) != nullptr; }

std::size_t MsgCenter::ListenerCount(MsgKey key) {
    auto* slot = FindSlot(key);
    return slot ? slot->Count() : 0;
}

bool MsgCenter::HasDataCache(MsgKey key) { return DataCache().count(key) != 0; }

void MsgCenter::ResetForTests() {
    EventCache().clear();
    DataCache().clear();
}

}  // namespace banked::engine
