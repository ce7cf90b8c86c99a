#pragma once
// A shop product: what it costs and which reward it grants. Read from
// "Configs/Products/ProductInfo_<id>".
#include <string>

#include "engine/data/JsonMapping.h"
#include "ui/reflect/Reflect.h"

namespace banked::progression {

enum class ProductPriceType { Free = 0, LookAd = 1, Chip = 2, Life = 3 };

struct ProductInfo {
    std::string itemName;
    std::string id;
    std::string desc;
    int priceTypeNumber = 0;  // a ProductPriceType
    int priceCount = 0;
    std::string rewardId;  // the RewardInfo granted on purchase

    ProductPriceType priceType() const { return static_cast<ProductPriceType>(priceTypeNumber); }
};
BANKED_JSON(ProductInfo, itemName, id, desc, priceTypeNumber, priceCount, rewardId)
BANKED_REFLECT(ProductInfo, itemName, id, desc, priceTypeNumber, priceCount, rewardId)

inline constexpr const char* kLifeProductPath = "Configs/Products/ProductInfo_30101001";
inline constexpr const char* kChipProductPath = "Configs/Products/ProductInfo_30201001";

}  // namespace banked::progression
