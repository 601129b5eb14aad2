#include "engine/core/faults.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/internals.hpp"

namespace engine {

void Faults::report(Fault fault, const std::string& line) {
    Debug::write(fault == Fault::MissingReference ? LogLevel::Warning : LogLevel::Error, line);
    if (!Application::exists()) return;
    auto& I = in();
    ++I.faultCounts[std::size_t(fault)];
    if (I.faultHandler) I.faultHandler(fault, line);
}

std::size_t Faults::count(Fault fault) { return in().faultCounts[std::size_t(fault)]; }

}  // namespace engine
