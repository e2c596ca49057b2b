/*
 * Turns compiler type names into readable ones for logs; ShortTypeName trims the result of
 * TypeName.
 */
#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::di {

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type) {
    std::string full = TypeName(type);
    // The last "::" outside template arguments and parentheses ends the qualification.
    size_t cut = 0;
    // Colons inside brackets don't count: "game::Box<ui::Item>" gives cut 6 and "Box<ui::Item>".
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace engine::di
