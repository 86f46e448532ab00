/*
 * Stops a run before any table is written, by throwing an Error whose message names the document.
 * ComprobarCentro rejects a document recognised as a Velmora result, one with none of six element
 * lists, and, when templates are in play, one whose group sessions all belong to other templates.
 * ComprobarHoras rejects a chosen template without hours when the document has at least two
 * template sessions.
 */
#include "to_tabulix/comprobar_centro.h"

#include <string>
#include <vector>

#include "formats/error.h"
#include "formats/text.h"

namespace velmora {
namespace {

std::size_t Elementos(const XmlDocument& doc, const char* ruta) {
  return doc.Select(ruta).Count();
}

// Group sessions of other templates only: the load would be emptied.
bool SoloSesionesDeOtras(const XmlDocument& doc, const std::string& plantilla) {
  const XmlNodeList sesiones = doc.Select("/centro/horarios_grupo/horario_grupo");
  // A single group session is not read.
  if (sesiones.Count() < 2) return false;
  for (std::size_t i = 0; i < sesiones.Count(); ++i) {
    const XmlElement s = sesiones.Item(i);
    // One session without a template, or of the chosen one, is enough to return false. For
    // example, sessions of templates X, Y and Z with W chosen give true.
    if (!s.Has("plantilla") || s.Trimmed("plantilla") == plantilla) return false;
  }
  return true;
}

bool EsResultado(const XmlDocument& doc) {
  // A result is told by its file name, or by its shape: no teacher, and exactly one horarios_grupo
  // and one horarios_ocupaciones element.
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
  std::vector<std::string> faltan;
  // Without any of these every table would be rebuilt empty.
  bool vacio = true;
  for (const char* ruta :
       {"/centro/docentes/docente", "/centro/grupos/grupo", "/centro/cursos/curso",
        "/centro/contenidos/contenido", "/centro/ocupaciones/ocupacion", "/centro/aulas/aula"}) {
    // vacio stays true only when all six paths select nothing.
    if (Elementos(doc, ruta) > 0) vacio = false;
  }
  if (vacio) {
    faltan.push_back(
        "profesores (docente), grupos (grupo), cursos (curso), asignaturas (contenido), "
        "ocupaciones (ocupacion) ni aulas (aula)");
  }
  if (hayPlantillas && SoloSesionesDeOtras(doc, state.plantilla)) {
    faltan.push_back("sesiones de la plantilla «" + Cp1252ToUtf8(state.plantilla) +
                     "» (horario_grupo)");
  }
  if (faltan.empty()) return;
  std::string lista;
  // Reasons are joined with ", ", so two reasons read "A, B" inside the message.
  for (const std::string& f : faltan) lista += (lista.empty() ? "" : ", ") + f;
  throw Error("El documento «" + nombre + "» no es la exportación de un centro: no tiene " + lista +
              ". No se ha modificado ninguna tabla.");
}

void ComprobarHoras(const XmlDocument& doc, const RunState& state) {
  // Without two template sessions the chooser keeps the list it had.
  if (!state.horas.empty() || Elementos(doc, "/centro/sesiones_horario/sesion_horario") < 2) return;
  throw Error("La plantilla horaria «" + Cp1252ToUtf8(state.plantilla) +
              "» no tiene horas (ninguna sesión del lunes en sesiones_horario): no se pueden "
              "escribir los tramos de DIASHORAST. No se ha modificado ninguna tabla.");
}

}  // namespace velmora
