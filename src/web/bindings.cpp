// The engine's calls as C functions for the page's JavaScript, made from
// their list (page_call_list.h): texts in UTF-8 in, one text out, valid
// until the next call.  Plain exports rather than embind keep the single
// page small.

#include "page_call_list.h"
#include "page_calls.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// The parameters' types in the list.
using text = const char*;
using number = int;

std::string answer;

const char* Answer(std::string json)
{
    answer = std::move(json);
    return answer.c_str();
}

} // namespace

#define VERMADA_EXPORT(exported, name, function, answerKind, ...)                                                  \
    EMSCRIPTEN_KEEPALIVE const char* exported(__VA_ARGS__) { return Answer(vermada::web::function(__VA_ARGS__)); }

// The list for JavaScript, a line a call: export, name, answer, then the
// parameters as they are written there.
#define VERMADA_LIST_LINE(exported, name, function, answerKind, ...)                                               \
    #exported " " #name " " #answerKind " " #__VA_ARGS__ "\n"

extern "C" {

VERMADA_PAGE_CALLS(VERMADA_EXPORT)

EMSCRIPTEN_KEEPALIVE const char* vermada_calls() { return VERMADA_PAGE_CALLS(VERMADA_LIST_LINE); }
}
