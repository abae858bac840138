/*
 * Has GLib validate the bytes by length, without needing a terminator.
 */
#include "platform/script/Utf8Check.h"

#include <glib.h>

namespace pw {

bool Utf8Check::IsValid(std::string_view text) { return g_utf8_validate_len(text.data(), text.size(), nullptr); }

} // namespace pw
