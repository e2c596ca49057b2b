#pragma once
// ListExtensions: small operations on lists and other collections (anything with begin/end
// and size). A "missing" collection is a null pointer or an empty optional.

#include <algorithm>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Random.h"

namespace cellbreak::screen {

class ListExtensions {
public:
    // True when the collection is missing or holds no element.
    template <class C>
    static bool IsNullOrEmpty(C* collection) {
        return collection == nullptr || std::empty(*collection);
    }
    template <class C>
    static bool IsNullOrEmpty(const std::optional<C>& collection) {
        return !collection || std::empty(*collection);
    }
    template <class C>
    requires(!std::is_pointer_v<C>) static bool IsNullOrEmpty(const C& collection) {
        return std::empty(collection);
    }

    // True when the collection contains value.
    template <class T, class C>
    static bool IsOneOf(const T& value, const C& collection) {
        return std::find(std::begin(collection), std::end(collection), value) !=
               std::end(collection);
    }

    // Adds item to the collection and returns it.
    template <class T, class C>
    static T& AddTo(T& item, C& collection) {
        collection.push_back(item);
        return item;
    }

    // An element at an index drawn uniformly from 0 .. count - 1 with the engine's generator;
    // nothing for a missing or empty collection.
    template <class C>
    static auto GetRandomItem(C* collection)
        -> std::optional<std::decay_t<decltype(*std::begin(*collection))>> {
        if (IsNullOrEmpty(collection)) return std::nullopt;
        return GetRandomItem(*collection);
    }
    template <class C>
    requires(!std::is_pointer_v<C>) static auto GetRandomItem(const C& collection)
        -> std::optional<std::decay_t<decltype(*std::begin(collection))>> {
        auto count = static_cast<int>(std::size(collection));
        if (count == 0) return std::nullopt;
        auto it = std::begin(collection);
        std::advance(it, engine::Random::Range(0, count));
        return *it;
    }
};

}  // namespace cellbreak::screen
