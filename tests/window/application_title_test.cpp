#include "window/application_title.h"

#include <gtest/gtest.h>

#include <string>

namespace vermada::window {
namespace {

// A system's lower case that knows one letter beyond ASCII, as the
// windows' own do all of them.
std::string Lower(std::string_view text)
{
    std::string lower;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "\xC3\x84") { // Ä
            lower += "\xC3\xA4";
            ++i;
        } else {
            const char c = text[i];
            lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return lower;
}

TEST(ApplicationTitle, IsTheFileNameWithoutItsExtensionLowerCasedButTheFirstCharacter)
{
    const struct {
        std::string_view path, separators, title;
    } cases[] = {
        {"C:\\Program Files\\Vermada\\VERMADA.EXE", kWindowsSeparators, "Vermada"},
        {"C:\\Program Files\\Vermada\\Vermada.exe", kWindowsSeparators, "Vermada"},
        {"C:\\x\\vermada.exe", kWindowsSeparators, "vermada"}, // the first as it is
        {"Z:\\build\\Loan.Calc.exe", kWindowsSeparators, "Loan.calc"}, // the last extension only
        {"C:/x.y/Calc", kWindowsSeparators, "Calc"},                   // dots of a folder
        {"C:Vermada.exe", kWindowsSeparators, "Vermada"},              // a drive's own folder
        {"Vermada.exe", kWindowsSeparators, "Vermada"},
        {"C:\\x.y\\\xC3\x84RGER.exe", kWindowsSeparators, "\xC3\x84rger"}, // a first letter of two bytes
        {"C:\\x\\\xC3\x84\xC3\x84.exe", kWindowsSeparators, "\xC3\x84\xC3\xA4"},
        {"/usr/bin/vermada", kPosixSeparators, "vermada"},
        {"/usr/bin/Vermada", kPosixSeparators, "Vermada"},
        {"./LoanCalc.bin", kPosixSeparators, "Loancalc"},
        {"/opt/v1.2/Vermada", kPosixSeparators, "Vermada"},
        {"/opt/a\\B.C.D", kPosixSeparators, "a\\b.c"}, // a backslash is a name's own on POSIX
        {"/opt/.vermada", kPosixSeparators, ""},        // all extension
        {"/opt/x/", kPosixSeparators, ""},
        {"", kPosixSeparators, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationTitle(c.path, c.separators, Lower), c.title) << c.path;
}

// A path is its view only: a byte after it is not its name's.
TEST(ApplicationTitle, ReadsNoFurtherThanThePath)
{
    const std::string_view buffer = "/bin/\xC3\x84\x80x";
    EXPECT_EQ(ApplicationTitle(buffer.substr(0, 7), kPosixSeparators, Lower), "\xC3\x84");
}

TEST(ApplicationTitle, TheSystemLowersAllButTheFirstCharacter)
{
    const struct {
        std::string_view path, asked;
    } cases[] = {
        {"/bin/VERMADA.x", "ERMADA"},
        {"/bin/\xC3\x84RGER", "RGER"},   // a character of two bytes stays whole
        {"/bin/\xE2\x82\xACURO", "URO"}, // and of three
        {"/bin/V", ""},
    };
    for (const auto& c : cases) {
        std::string asked;
        const std::string title = ApplicationTitle(c.path, kPosixSeparators, [&asked](std::string_view text) {
            asked = text;
            return std::string("lowered");
        });
        EXPECT_EQ(asked, c.asked) << c.path;
        EXPECT_EQ(title.substr(title.size() - 7), "lowered") << c.path;
    }
}

} // namespace
} // namespace vermada::window
