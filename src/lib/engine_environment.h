#pragma once
// The floating-point environment of a call into the library: the engine's
// for its length, the caller's before and after it and while the caller's
// own code (a callback) runs.

#include "calc/extended.h"

#include <cfenv>
#include <cstdint>
#include <optional>

namespace vermada::lib {

class EngineEnvironment {
public:
    // Saves the caller's environment and errno; then every exception
    // masked and its flag clear, rounding to nearest, the x87 unit at 64
    // bits: the engine faults into values, never into a trap.
    EngineEnvironment();
    // The caller's environment back, its exception flags as they were and
    // errno with them.
    ~EngineEnvironment();
    EngineEnvironment(const EngineEnvironment&) = delete;
    EngineEnvironment& operator=(const EngineEnvironment&) = delete;

    // Runs the caller's code in the caller's environment.
    template <class Code>
    auto AsCaller(Code&& code)
    {
        Leave();
        struct Reenter {
            EngineEnvironment& environment;
            ~Reenter() { environment.Enter(); }
        } reenter{*this};
        return code();
    }

private:
    void Enter();
    void Leave();

#if defined(__i386__) || defined(__x86_64__)
    // The x87 control and status words and the SSE unit's MXCSR: all there
    // is of the environment where the caller has no exception flag raised
    // in the x87 unit, which a status word cannot be given back with.
    std::uint16_t controlWord_;
    std::uint32_t mxcsr_;
    bool whole_; // the caller's x87 flags were raised: the whole environment saved
#endif
    std::fenv_t caller_;
    std::optional<FpuModeGuard> fpu_;
    int errno_;
};

} // namespace vermada::lib
