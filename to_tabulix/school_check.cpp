#include "to_tabulix/school_check.h"

#include <string>
#include <utility>
#include <vector>

#include "formats/error.h"
#include "formats/text/text.h"
#include "itaca/result_document.h"

namespace velmora {
namespace {

// Group sessions, none of the chosen template (one without a template is of
// every template): the load would lose every row.
bool OnlyOtherTemplatesSessions(const Centro& centro, const std::string& plantilla) {
  for (const HorarioGrupo& s : centro.horarios_grupo) {
    if (!s.plantilla.Has() || s.plantilla.Trimmed() == plantilla) return false;
  }
  return !centro.horarios_grupo.empty();
}

}  // namespace

void CheckSchool(const Centro& centro, const RunContext& state, bool hayPlantillas) {
  const std::string nombre = centro.file.filename().string();
  if (IsVelmoraResult(centro)) {
    throw Error("El documento «" + nombre +
                "» es un resultado de Velmora (ResultadoTabulix…), no una exportación de "
                "ITACA: exporte el documento de ITACA del que se obtuvo. No se ha modificado "
                "ninguna tabla.");
  }
  // Without any of these the tables would be rebuilt without the school.
  std::vector<std::string> faltan;
  for (const auto& [vacia, nombreFalta] :
       {std::pair{centro.docentes.empty(), "profesores (docente)"},
        std::pair{centro.grupos.empty(), "grupos (grupo)"},
        std::pair{centro.contenidos.empty(), "asignaturas (contenido)"}}) {
    if (vacia) faltan.push_back(nombreFalta);
  }
  // With every template's sessions taken (Yes to the question), the load
  // does not depend on the chosen template's.
  if (hayPlantillas && !state.todasLasPlantillas.value_or(false) &&
      OnlyOtherTemplatesSessions(centro, state.plantilla)) {
    faltan.push_back("sesiones de la plantilla «" + Cp1252ToUtf8(state.plantilla) +
                     "» (horario_grupo)");
  }
  if (faltan.empty()) return;
  std::string lista;
  for (std::size_t i = 0; i < faltan.size(); ++i) {
    lista += (i == 0 ? "" : i + 1 == faltan.size() ? " ni " : ", ") + faltan[i];
  }
  throw Error("El documento «" + nombre + "» no es la exportación de un centro: no tiene " + lista +
              ". No se ha modificado ninguna tabla.");
}

}  // namespace velmora
