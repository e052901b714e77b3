#include "engine_environment.h"

#include <cerrno>

namespace vermada::lib {

#if defined(__i386__) || defined(__x86_64__)
namespace {

constexpr std::uint16_t kExceptionFlags = 0x003F; // x87 status word and MXCSR alike
// Every exception masked, 64-bit precision, rounding to nearest.
constexpr std::uint16_t kEngineControlMask = 0x0F3F;
constexpr std::uint16_t kEngineControl = 0x033F;
// Every exception masked and its flag clear, rounding to nearest, no
// flushing of denormals: MXCSR as a program starts.
constexpr std::uint32_t kEngineMxcsr = 0x1F80;

std::uint16_t ControlWord()
{
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}

std::uint16_t StatusWord()
{
    std::uint16_t word;
    __asm__ volatile("fnstsw %0" : "=m"(word));
    return word;
}

void SetControlWord(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }

void ClearX87Flags() { __asm__ volatile("fnclex"); }

std::uint32_t Mxcsr()
{
    std::uint32_t word;
    __asm__ volatile("stmxcsr %0" : "=m"(word));
    return word;
}

void SetMxcsr(std::uint32_t word) { __asm__ volatile("ldmxcsr %0" : : "m"(word)); }

} // namespace

// The registers themselves: <cfenv>'s whole-environment calls cost more
// than the instalment does.
void EngineEnvironment::Enter()
{
    whole_ = (StatusWord() & kExceptionFlags) != 0;
    if (whole_) {
        std::feholdexcept(&caller_);
    }
    controlWord_ = ControlWord();
    mxcsr_ = Mxcsr();
    const auto engine = static_cast<std::uint16_t>((controlWord_ & ~kEngineControlMask) | kEngineControl);
    if (engine != controlWord_)
        SetControlWord(engine);
    if (mxcsr_ != kEngineMxcsr)
        SetMxcsr(kEngineMxcsr);
}

void EngineEnvironment::Leave()
{
    if (whole_) {
        std::fesetenv(&caller_);
        return;
    }
    // The engine's flags go before the caller's masks come back: a flag
    // under an unmasked exception would trap at the caller's next step.
    ClearX87Flags();
    SetControlWord(controlWord_);
    SetMxcsr(mxcsr_);
}
#else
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
#endif

EngineEnvironment::EngineEnvironment() : errno_(errno) { Enter(); }

EngineEnvironment::~EngineEnvironment()
{
    Leave();
    errno = errno_;
}

} // namespace vermada::lib
