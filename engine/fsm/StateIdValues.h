#pragma once
// StateIdValues<E>::values: every enumerator of a state-id enumeration, in ascending order.
// Found at compile time by probing the values 0 to 63 for a named enumerator (the compiler's
// function signature names a valid enumerator and prints others as a cast). An enumeration
// with negative or larger values specializes StateIdValues itself:
//   template <> struct Game::Utils::FSM::StateIdValues<MyId> {
//       static constexpr std::array values{MyId::A, MyId::B};
//   };
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Game::Utils::FSM {

namespace detail {

template <auto V>
constexpr bool IsNamedEnumerator() {
#if defined(__GNUC__) || defined(__clang__)
    // gcc: "... [with auto V = ns::E::Wait; ...]", clang: "... [V = ns::E::Wait]";
    // a value without a name shows as "(ns::E)5".
    std::string_view signature = __PRETTY_FUNCTION__;
    std::size_t at = signature.find("V = ");
    if (at == std::string_view::npos) return false;
    char first = signature[at + 4];
    return first != '(' && first != '-' && !(first >= '0' && first <= '9');
#else
#error "StateIdValues needs gcc or clang; specialize it for each enumeration instead"
#endif
}

template <typename E, int... I>
constexpr auto ProbeEnumerators(std::integer_sequence<int, I...>) {
    constexpr bool named[] = {IsNamedEnumerator<static_cast<E>(I)>()...};
    constexpr std::size_t count = (std::size_t{named[I]} + ...);
    std::array<E, count> values{};
    std::size_t k = 0;
    for (std::size_t i = 0; i < sizeof...(I); ++i) {
        if (named[i]) values[k++] = static_cast<E>(i);
    }
    return values;
}

}  // namespace detail

template <typename E>
struct StateIdValues {
    static_assert(std::is_enum_v<E>, "state ids are enumerations");
    static constexpr auto values = detail::ProbeEnumerators<E>(std::make_integer_sequence<int, 64>{});
};

}  // namespace Game::Utils::FSM
