#pragma once
// ITACA codes that CP1252 cannot hold. The tables keep CP1252 text, where a
// character CP1252 lacks becomes "?": rooms "AΩ1" and "AΨ1" would both be
// "A?1". Such a code gets a stand-in of its own instead, its CP1252 text and
// a short hash of the whole code ("A?1~3F2A91C0"), the same wherever the
// code appears, so that references to it still match. The tables hold the
// stand-in; VELMORA keeps the code whole, and the way back writes it exact.
#include <map>
#include <string>
#include <string_view>

namespace velmora {

// True when `utf8` is valid UTF-8 and holds a character that CP1252 lacks.
// CP1252 text is hardly ever valid UTF-8 with such a character: a pair like
// "Î©" would have to appear in it.
bool LacksCp1252(std::string_view utf8);

// The stand-in of a code that CP1252 cannot hold (LacksCp1252).
std::string StandInCode(std::string_view utf8);

// Stand-ins (CP1252) -> the whole codes they stand for (UTF-8).
using StandIns = std::map<std::string, std::string, std::less<>>;

}  // namespace velmora
