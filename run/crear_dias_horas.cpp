// DIASHORAST: the grid of slots of the chosen template, every session of the
// hours list on every day of the week.
#include "run/crear_dias_horas.h"

#include "formats/dbf/dbf_table.h"
#include "run/day_names.h"
#include "tabulix/hour_slots.h"
#include "tabulix/tables.h"

namespace velmora {

void CrearDiasHoras(const RunData& state, TableSet& tablas, Report& report) {
  // Every entry is read before the old table goes, so that an entry that
  // does not read leaves the slots of the last run in place.
  const std::vector<SlotNumbers> tramos = ReadSlots(state.horas);

  CreateEmptyTable(tablas, layouts::DIASHORAST());
  diashorast::Table tabla(tablas, OpenMode::Exclusive);
  tabla.Reserve(static_cast<long>(7 * tramos.size()));
  // Exact and case-sensitive: "castellano" typed in small letters gives the
  // Valencian names, as Tabulix does.
  const bool castellano = state.idioma == kCastellano;
  for (std::size_t h = 1; h <= tramos.size(); ++h) {
    const SlotNumbers& t = tramos[h - 1];
    for (int d = 1; d <= 7; ++d) {
      tabla.Append();
      tabla.SetString(diashorast::DIHO, std::to_string(d) + std::to_string(h));
      tabla.SetString(diashorast::DIA, std::to_string(d));
      tabla.SetString(diashorast::TEXTODIA, DayName(d, castellano));
      tabla.SetString(diashorast::HORA, std::to_string(h));
      tabla.SetString(diashorast::TEXTOHOR, std::to_string(t.sesion));
      tabla.SetString(diashorast::HORADESDE, t.desde);
      tabla.SetString(diashorast::HORAHASTA, t.hasta);
      tabla.SetString(diashorast::MINUTOS, std::to_string(t.minutos));
      tabla.SetInteger(diashorast::SESION_ORDEN, t.sesion);
      tabla.SetString(diashorast::PLANTILLA, state.plantilla);
      tabla.Post();
    }
  }
  tabla.Close();
  report.SetRows("DIASHORAST", static_cast<long>(7 * tramos.size()));
}

}  // namespace velmora
