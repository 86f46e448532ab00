#include "to_tabulix/school_check.h"

#include <string>
#include <utility>
#include <vector>

#include "formats/error.h"
#include "formats/text/text.h"

namespace velmora {
namespace {

std::size_t Elementos(const XmlDocument& doc, const char* ruta) {
  return doc.Select(ruta).Count();
}

// Group sessions, none of the chosen template (one without a template is of
// every template): the load would lose every row.
bool SoloSesionesDeOtras(const XmlDocument& doc, const std::string& plantilla) {
  const XmlNodeList sesiones = doc.Select("/centro/horarios_grupo/horario_grupo");
  for (std::size_t i = 0; i < sesiones.Count(); ++i) {
    const XmlElement s = sesiones.Item(i);
    if (!s.Has("plantilla") || s.Trimmed("plantilla") == plantilla) return false;
  }
  return sesiones.Count() > 0;
}

bool EsResultado(const XmlDocument& doc) {
  return doc.File().filename().string().starts_with("ResultadoTabulix") ||
         (doc.Select("/centro/docentes/docente").Count() == 0 &&
          doc.Select("/centro/horarios_grupo").Count() == 1 &&
          doc.Select("/centro/horarios_ocupaciones").Count() == 1);
}

}  // namespace

void ComprobarCentro(const XmlDocument& doc, const RunState& state, bool hayPlantillas) {
  const std::string nombre = doc.File().filename().string();
  if (EsResultado(doc)) {
    throw Error("El documento «" + nombre +
                "» es un resultado de Velmora (ResultadoTabulix…), no una exportación de "
                "ITACA: exporte el documento de ITACA del que se obtuvo. No se ha modificado "
                "ninguna tabla.");
  }
  // Without any of these the tables would be rebuilt without the school.
  std::vector<std::string> faltan;
  for (const auto& [ruta, nombreFalta] :
       {std::pair{"/centro/docentes/docente", "profesores (docente)"},
        std::pair{"/centro/grupos/grupo", "grupos (grupo)"},
        std::pair{"/centro/contenidos/contenido", "asignaturas (contenido)"}}) {
    if (Elementos(doc, ruta) == 0) faltan.push_back(nombreFalta);
  }
  if (hayPlantillas && SoloSesionesDeOtras(doc, state.plantilla)) {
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
