#include "engine/data/ConfigReader.h"

#include "engine/resources/Resources.h"

namespace banked::data {

// The resource lookup logs a path that names nothing.
std::optional<std::string> ConfigReader::LoadText(std::string_view path) {
    return engine::Resources::Instance().LoadText(path);
}

}  // namespace banked::data
