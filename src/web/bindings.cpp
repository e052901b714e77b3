// The engine's calls as C functions for the page's JavaScript, made from
// their list (page_call_list.h).  Each text crosses as its UTF-8 bytes and
// their count, so that a NUL or any other byte reaches the entries as the
// field holds it; the one answer is read the same way, valid until the
// next call.  Plain exports rather than embind keep the single page small.

#include "page_call_list.h"
#include "page_calls.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

namespace {

std::string answer;

const char* Answer(std::string json)
{
    answer = std::move(json);
    return answer.c_str();
}

std::string TextOf(const char* bytes, int size)
{
    return size > 0 && bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

} // namespace

// The list's parameters, text(name) and number(name), as the export
// declares them and as it passes them on: a text is two parameters.
#define VERMADA_PARAMETER_text(name) const char *name##_bytes, int name##_size
#define VERMADA_PARAMETER_number(name) int name
#define VERMADA_ARGUMENT_text(name) TextOf(name##_bytes, name##_size)
#define VERMADA_ARGUMENT_number(name) name

// Each of up to eight parameters through PREFIX, separated by commas.
#define VERMADA_EACH_0(prefix)
#define VERMADA_EACH_1(prefix, a) prefix##a
#define VERMADA_EACH_2(prefix, a, ...) prefix##a, VERMADA_EACH_1(prefix, __VA_ARGS__)
#define VERMADA_EACH_3(prefix, a, ...) prefix##a, VERMADA_EACH_2(prefix, __VA_ARGS__)
#define VERMADA_EACH_4(prefix, a, ...) prefix##a, VERMADA_EACH_3(prefix, __VA_ARGS__)
#define VERMADA_EACH_5(prefix, a, ...) prefix##a, VERMADA_EACH_4(prefix, __VA_ARGS__)
#define VERMADA_EACH_6(prefix, a, ...) prefix##a, VERMADA_EACH_5(prefix, __VA_ARGS__)
#define VERMADA_EACH_7(prefix, a, ...) prefix##a, VERMADA_EACH_6(prefix, __VA_ARGS__)
#define VERMADA_EACH_8(prefix, a, ...) prefix##a, VERMADA_EACH_7(prefix, __VA_ARGS__)
#define VERMADA_PICK(_0, _1, _2, _3, _4, _5, _6, _7, _8, macro, ...) macro
#define VERMADA_EACH(prefix, ...)                                                                                      \
    VERMADA_PICK(_0 __VA_OPT__(, ) __VA_ARGS__, VERMADA_EACH_8, VERMADA_EACH_7, VERMADA_EACH_6, VERMADA_EACH_5,       \
                 VERMADA_EACH_4, VERMADA_EACH_3, VERMADA_EACH_2, VERMADA_EACH_1, VERMADA_EACH_0)                      \
    (prefix __VA_OPT__(, ) __VA_ARGS__)

#define VERMADA_EXPORT(exported, name, function, answerKind, ...)                                                  \
    EMSCRIPTEN_KEEPALIVE const char* exported(VERMADA_EACH(VERMADA_PARAMETER_, __VA_ARGS__))                       \
    {                                                                                                              \
        return Answer(vermada::web::function(VERMADA_EACH(VERMADA_ARGUMENT_, __VA_ARGS__)));                       \
    }

// The list for JavaScript, a line a call: export, name, answer, then the
// parameters as they are written there.
#define VERMADA_LIST_LINE(exported, name, function, answerKind, ...)                                               \
    #exported " " #name " " #answerKind " " #__VA_ARGS__ "\n"

extern "C" {

VERMADA_PAGE_CALLS(VERMADA_EXPORT)

// The last answer's size in bytes, without the NUL after it.
EMSCRIPTEN_KEEPALIVE int vermada_answer_size() { return static_cast<int>(answer.size()); }

EMSCRIPTEN_KEEPALIVE const char* vermada_calls() { return VERMADA_PAGE_CALLS(VERMADA_LIST_LINE); }
}
