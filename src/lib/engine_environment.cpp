#include "engine_environment.h"

#include <cerrno>

namespace vermada::lib {

EngineEnvironment::EngineEnvironment() : errno_(errno) { Enter(); }

EngineEnvironment::~EngineEnvironment()
{
    Leave();
    errno = errno_;
}

// Saved afresh on each entry: what the caller's callback changed is the
// caller's to keep.
void EngineEnvironment::Enter()
{
    std::feholdexcept(&caller_);
    std::fesetround(FE_TONEAREST);
    fpu_.emplace();
}

void EngineEnvironment::Leave()
{
    fpu_.reset();
    std::fesetenv(&caller_);
}

} // namespace vermada::lib
