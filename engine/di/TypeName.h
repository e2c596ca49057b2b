#pragma once
// Readable names of C++ types for log lines and object names (demangled typeid names).

#include <string>
#include <typeindex>

namespace engine::di {

// The demangled, fully qualified name ("game::AdsService"); the raw name if demangling fails.
std::string TypeName(std::type_index type);
// The demangled name without its namespaces ("AdsService"); template arguments are kept.
std::string ShortTypeName(std::type_index type);

}  // namespace engine::di
