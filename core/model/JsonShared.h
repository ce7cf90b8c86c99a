#pragma once
// Layout records are shared objects (a view keeps the very record the core updates), so lists
// hold std::shared_ptr. In JSON a shared record is the record itself; null reads as empty.
#include <memory>

#include "engine/data/JsonMapping.h"

namespace nlohmann {
template <typename T>
struct adl_serializer<std::shared_ptr<T>> {
    template <typename J>
    static void to_json(J& j, const std::shared_ptr<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    template <typename J>
    static void from_json(const J& j, std::shared_ptr<T>& value) {
        if (j.is_null()) {
            value.reset();
            return;
        }
        auto record = std::make_shared<T>();
        j.get_to(*record);
        value = std::move(record);
    }
};
}  // namespace nlohmann
