#pragma once
// Names of parameterised test cases made from the cases' own words, so a test is called the
// same in every build (the printed bytes of a parameter differ between builds) and says what
// it checks: CaseName("power", -5, "of", 65536) is "power_minus5_of_65536".
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace banked::testing {

// Letters, digits and '_' kept; "-" before a digit that starts a number reads "minus", "+"
// before a digit "plus", "." between digits "p"; anything else is one '_'. Nothing is "empty".
inline std::string CaseNamePart(std::string_view text) {
    std::string name;
    auto digit = [&text](size_t i) {
        return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
    };
    auto alnum = [&text](size_t i) {
        return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (alnum(i) || c == '_') {
            name += c;
        } else if (c == '-' && digit(i + 1) && (i == 0 || !alnum(i - 1))) {
            name += "minus";
        } else if (c == '+' && digit(i + 1)) {
            name += "plus";
        } else if (c == '.' && i > 0 && digit(i - 1) && digit(i + 1)) {
            name += 'p';
        } else if (name.empty() || name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

template <typename T>
std::string CaseNameText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream text;
        text << value;
        return CaseNamePart(text.str());
    } else if constexpr (std::is_pointer_v<T>) {
        return value ? CaseNamePart(value) : "none";
    } else {
        return CaseNamePart(std::string_view(value));
    }
}

// The parts joined by '_', empty ones left out.
template <typename... Parts>
std::string CaseName(const Parts&... parts) {
    std::string name;
    auto add = [&name](const std::string& part) {
        if (part.empty()) return;
        if (!name.empty()) name += '_';
        name += part;
    };
    (add(CaseNameText(parts)), ...);
    return name.empty() ? "empty" : name;
}

}  // namespace banked::testing
