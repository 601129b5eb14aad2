#pragma once
// Readable type names for log lines: demangled, without namespaces
// ("engine::Ref<engine::Text>" reads "Ref<Text>").
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

std::string readableTypeName(const char* mangled);
inline std::string readableTypeName(const std::type_info& type) { return readableTypeName(type.name()); }

// "a::b::C<d::E>" -> "C<E>"; also drops "(anonymous namespace)::".
std::string withoutNamespaces(std::string_view name);

}  // namespace engine
