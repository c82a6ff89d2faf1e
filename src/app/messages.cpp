/*
 * Delegates to the codec, leaving its replacement character at the default.
 */
#include "app/messages.h"

#include "codepage/cp852.h"

std::string Cp852(std::string_view utf8) { return codepage::Utf8ToCp852(utf8); }
