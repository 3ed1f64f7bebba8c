#pragma once

#include <string>

// The rules both programs apply to a PLAYER named on their command line.

// What is wrong with the argument as written, or an empty string: it must not
// be empty and must not look like an option. A mistake of this kind is a
// usage error.
std::string PlayerSyntaxError(const std::string& argument);

// What is wrong with it, or an empty string when it can be used: the rules
// above, and it names an existing folder.
std::string PlayerArgumentError(const std::string& argument);
