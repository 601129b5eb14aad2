/*
 * Turns a compiler's mangled type name into a short readable one by demangling it and then
 * removing the namespace and enclosing-class qualifiers, also inside template arguments.
 */
#include "engine/core/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

bool identifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Copies characters to out and, at each "::", takes the qualifier back off its end. For
// "std::vector<engine::Foo>", "std" is removed, then "engine" back to the '<', leaving
// "vector<Foo>".
std::string withoutNamespaces(std::string_view name) {
    static constexpr std::string_view kAnonymous = "(anonymous namespace)";
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") != 0) {
            out += name[i];
            continue;
        }
        // Drop the qualifier just written: an identifier, maybe with template
        // arguments (a nested type of a template), or the anonymous namespace.
        if (out.ends_with(kAnonymous)) {
            out.resize(out.size() - kAnonymous.size());
        } else {
            if (!out.empty() && out.back() == '>') {
                // Reading backwards, depth counts open '>' so that nested arguments go as one
                // piece; the template's name is removed after them.
                int depth = 0;
                while (!out.empty()) {
                    const char c = out.back();
                    out.pop_back();
                    if (c == '>') ++depth;
                    else if (c == '<' && --depth == 0) break;
                }
            }
            while (!out.empty() && identifierChar(out.back())) out.pop_back();
        }
        ++i;  // the second ':'
    }
    return out;
}

std::string readableTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // A name that cannot be demangled is used as it came.
    return withoutNamespaces(status == 0 && plain ? plain.get() : mangled);
}

}  // namespace engine
