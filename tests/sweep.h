// The fault sweep: each exported operation runs once cleanly in a scenario
// of its own, and then once per kit call it made, with that call failing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sweep {

// Handed to a scenario: the scenario sets up the simulated session and its
// objects, calls Ready() right before the operation under test, then runs
// the operation. Everything from Ready() to the scenario's end (destructors
// included) is what the sweep records and breaks.
class Stage {
public:
    virtual ~Stage() = default;
    virtual void Ready() = 0;
};

struct Case {
    std::string operation;
    std::function<void(Stage&)> scenario;
};

// Cases register themselves through a static Register object.
std::vector<Case>& Cases();
struct Register {
    Register(std::string operation, std::function<void(Stage&)> scenario) {
        Cases().push_back(Case{std::move(operation), std::move(scenario)});
    }
};

}  // namespace sweep
