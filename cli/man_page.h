#pragma once
// The manual page velmora-cli(1), in Spanish and in roff, made from the same
// declarations of the commands that their --help prints, so that the two
// cannot drift apart.
#include <string>
#include <string_view>

namespace velmora::cli {

// `version` goes into the page's header ("Velmora 1.2").
std::string ManPage(std::string_view version);

// A text as roff prints it: backslashes and minus signs escaped, and a line
// that would start with a control character ('.' or '\'') kept as text.
std::string RoffText(std::string_view text);

}  // namespace velmora::cli
