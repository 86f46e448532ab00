#pragma once
// The days of the week as Tabulix's slots table names them, and as the report
// names the day of a session.
#include <string>
#include <string_view>

namespace velmora {

// The name of day 1 (Monday) to 7, CP1252: "Lunes" ... "Domingo", or the
// Valencian "Dilluns" ... "Diumenge".
const std::string& DayName(int dia, bool castellano);

// The day number of an ITACA day letter ("L" 1 ... "D" 7); 0 for any other text.
int DayOfLetter(std::string_view letra);

// "Martes, 6.ª sesión" (UTF-8) for day 2 and session order "6"; the day alone
// when the order is empty, the session alone when the day is 0. An order that
// is not a number is written as it stands ("sesión 6b").
std::string DayAndSession(int dia, std::string_view orden);

}  // namespace velmora
