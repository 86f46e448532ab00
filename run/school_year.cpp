/*
 * Holds the school-year chooser's state: the document's year as given, the label on show, and the
 * years offered. The list is a sorted set of the current year and, when the document's text starts
 * with a four-digit year, the seven years around it. Neighbour steps through that list from the
 * year on show, comparing the years as numbers.
 */
#include "run/school_year.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <set>

#include "formats/files/platform.h"
#include "formats/text/text.h"

namespace velmora {
namespace {

// The year a text starts with ("2026", "2026-27"), if it does.
std::optional<int> YearOf(const std::string& texto) {
  const std::string t = TrimBlanksAndControls(texto);
  if (t.size() < 4) return std::nullopt;
  int anyo = 0;
  for (int i = 0; i < 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    anyo = anyo * 10 + (t[i] - '0');
  }
  // A fifth digit means no year: "20261" gives nothing, while "2026-27" gives 2026.
  if (t.size() > 4 && std::isdigit(static_cast<unsigned char>(t[4]))) return std::nullopt;
  return anyo;
}

}  // namespace

SchoolYearChoice::SchoolYearChoice(std::string cursoDestino, int anyoActual)
    : documento_(std::move(cursoDestino)), etiqueta_(documento_) {
  std::set<int> anyos{anyoActual};
  if (const auto curso = YearOf(etiqueta_)) {
    // Example: curso "2026-27" and anyoActual 2024 give 2023 to 2029, with 2024 already among
    // them; with anyoActual 2031 the list ends in 2031 after a gap.
    for (int d = -3; d <= 3; ++d) anyos.insert(*curso + d);
  }
  for (int anyo : anyos) anyos_.push_back(std::to_string(anyo));
}

void SchoolYearChoice::SetText(const std::string& texto) {
  etiqueta_ = TrimBlanksAndControls(texto).empty() ? documento_ : texto;
}

std::optional<std::string> SchoolYearChoice::Neighbour(const std::string& texto, int paso) const {
  const std::optional<int> desde = YearOf(TrimBlanksAndControls(texto).empty() ? etiqueta_ : texto);
  if (!desde) {
    // No year to start from: the arrows enter the list at its ends.
    if (anyos_.empty()) return std::nullopt;
    return paso > 0 ? anyos_.front() : anyos_.back();
  }
  if (paso > 0) {
    for (const std::string& anyo : anyos_)
      if (std::stoi(anyo) > *desde) return anyo;
  } else {
    for (auto it = anyos_.rbegin(); it != anyos_.rend(); ++it)
      if (std::stoi(*it) < *desde) return *it;
  }
  return std::nullopt;
}

int SchoolYearChoice::CurrentYear() {
  return platform::LocalTime(std::time(nullptr)).tm_year + 1900;
}

}  // namespace velmora
