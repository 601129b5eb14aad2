#pragma once
// Faults a running game logs and survives but a test wants to hear of: a
// missing reference stopped one operation, an unknown tag was refused. Each
// is logged, counted by the running Application and handed to its fault
// handler when it has one (AppOptions::faultHandler: strict mode in tests).
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

enum class Fault { MissingReference, UnknownTag };

using FaultHandler = std::function<void(Fault, const std::string& line)>;

class Faults {
public:
    // Logs the line (a warning for a missing reference, an error for a tag),
    // then counts it and hands it on. Without an Application it is only logged.
    static void report(Fault fault, const std::string& line);
    // Faults of that kind in the running Application so far.
    static std::size_t count(Fault fault);
};

}  // namespace engine
