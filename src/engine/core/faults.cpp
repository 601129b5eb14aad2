#include "engine/core/faults.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/internals.hpp"

namespace engine {

namespace {

// A fault in a per-frame hook comes every frame: log its 1st, 10th, 100th ... time.
bool worthLogging(std::size_t seen) {
    while (seen % 10 == 0) seen /= 10;
    return seen == 1;
}

}  // namespace

void Faults::report(Fault fault, const std::string& line) {
    const LogLevel level = fault == Fault::MissingReference ? LogLevel::Warning : LogLevel::Error;
    if (!Application::exists()) {
        Debug::write(level, line);
        return;
    }
    auto& I = in();
    const std::size_t seen = ++I.faultRepeats[line];
    if (seen == 1) Debug::write(level, line);
    else if (worthLogging(seen)) Debug::write(level, line + " (" + std::to_string(seen) + " times)");
    ++I.faultCounts[std::size_t(fault)];
    if (I.faultHandler) I.faultHandler(fault, line);
}

std::size_t Faults::count(Fault fault) { return in().faultCounts[std::size_t(fault)]; }

}  // namespace engine
