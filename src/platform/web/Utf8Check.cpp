#include "platform/script/Utf8Check.h"

#include <emscripten.h>

namespace pw {
namespace {

// A fatal TextDecoder throws on the first malformed sequence.
EM_JS(int, BrowserUtf8Valid, (const char* data, int size), {
    try {
        new TextDecoder("utf-8", {fatal : true}).decode(HEAPU8.subarray(data, data + size));
        return 1;
    } catch (e) {
        return 0;
    }
});

} // namespace

bool Utf8Check::IsValid(std::string_view text) { return BrowserUtf8Valid(text.data(), static_cast<int>(text.size())) != 0; }

} // namespace pw
