#pragma once
// Any bytes as a template code and the slots of an hours list (one per line
// as the lists show it, "orden de desde a hasta": the first line is the
// code), read as the slots table needs them, and
// DIASHORAST written from them. An entry that does not read is an Error that
// leaves the slots of the last run in place; one that reads gives seven rows
// that hold it.
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "fuzz/finding.h"
#include "fuzz/scratch.h"
#include "run/crear_dias_horas.h"
#include "run/run_data.h"
#include "tabulix/hour_slots.h"
#include "to_tabulix/steps.h"

namespace velmora::fuzz {

// A line cut at its first " de " and the first " a " after it; a part whose
// separator is missing is empty.
inline HourSlot SlotFromLine(std::string_view line) {
  HourSlot slot;
  const std::size_t de = line.find(" de ");
  slot.orden = std::string(line.substr(0, de));
  if (de == std::string_view::npos) return slot;
  const std::string_view resto = line.substr(de + 4);
  const std::size_t a = resto.find(" a ");
  slot.desde = std::string(resto.substr(0, a));
  if (a != std::string_view::npos) slot.hasta = std::string(resto.substr(a + 3));
  return slot;
}

inline void CheckHoursInput(std::string_view bytes, const Scratch& scratch) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= bytes.size() && lines.size() < 65) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }

  // Each entry on its own.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    try {
      const SlotNumbers t = ReadSlot(SlotFromLine(lines[i]));
      Require(t.desde.size() <= 5 && t.hasta.size() <= 5, "a time longer than five characters");
      Require(t.sesion >= -9 && t.sesion <= 99, "a session number of more than two characters");
    } catch (const Error&) {
    }
  }

  // The whole list into the slots table, over the table of a last run.
  scratch.Clear();
  RunRequest request;
  request.xtemp = scratch.Root();
  RunData state(request);
  state.plantilla = lines.front();
  state.idioma = (bytes.size() % 2) ? kCastellano : kValencia;
  Report report;
  state.horas = {{"1", "08:00", "08:55"}};
  {
    TableSet tablas(state.xtemp);
    CrearDiasHoras(state, tablas, report);
    tablas.Commit();
  }
  const auto file = TableFile(state.xtemp, "DIASHORAST");
  const std::string last = ReadBytes(file);

  state.horas.clear();
  for (std::size_t i = 1; i < lines.size(); ++i) state.horas.push_back(SlotFromLine(lines[i]));
  try {
    TableSet tablas(state.xtemp);
    try {
      CrearDiasHoras(state, tablas, report);
    } catch (const Error&) {
      // Written even so: a table deleted before the stop would show.
      tablas.Commit();
      throw;
    }
    tablas.Commit();
  } catch (const Error&) {
    Require(ReadBytes(file) == last, "an hours list that does not read changed DIASHORAST");
    return;
  }
  Table t(file, OpenMode::Shared);
  Require(t.RecordCount() == static_cast<long>(7 * state.horas.size()),
          "DIASHORAST does not hold seven rows per entry");
  t.First();
  for (const HourSlot& slot : state.horas) {
    const SlotNumbers tramo = ReadSlot(slot);
    for (int d = 1; d <= 7; ++d, t.Next()) {
      Require(t.AsInteger("SESION_ORDEN") == tramo.sesion, "SESION_ORDEN differs from the entry");
      const std::string desde =
          tramo.desde.substr(0, tramo.desde.find_last_not_of(std::string(" \0", 2)) + 1);
      Require(t.AsString("HORADESDE") == desde, "HORADESDE differs from the entry");
    }
  }
  t.Close();
}

}  // namespace velmora::fuzz
