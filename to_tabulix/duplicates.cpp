#include "to_tabulix/duplicates.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "formats/text/text.h"

namespace velmora {
namespace {

// Calls `repetido(first, again)` for every element whose key was seen before.
template <typename Clave, typename F>
void Repetidos(const XmlNodeList& lista, Clave clave, F repetido) {
  std::unordered_map<std::string, std::size_t> vistos;
  for (std::size_t i = 0; i < lista.Count(); ++i) {
    const XmlElement e = lista.Item(i);
    const std::optional<std::string> k = clave(e);
    if (!k) continue;
    const auto [it, nuevo] = vistos.emplace(*k, i);
    if (!nuevo) repetido(lista.Item(it->second), e, *k);
  }
}

// Elements of `ruta` whose key attributes (one, or two) are all equal.
void PorClave(const XmlDocument& doc, const char* ruta, const char* que, const char* atributo,
              const char* segundo, Report& report) {
  const XmlNodeList lista = doc.Select(ruta);
  if (lista.Count() < 2) return;
  Repetidos(
      lista,
      [&](const XmlElement& e) -> std::optional<std::string> {
        if (!e.Has(atributo) || (segundo && !e.Has(segundo))) return std::nullopt;
        std::string clave = e.Trimmed(atributo);
        if (clave.empty()) return std::nullopt;
        if (segundo) clave += '\0' + e.Trimmed(segundo);
        return clave;
      },
      [&](const XmlElement& primero, const XmlElement& otro, const std::string&) {
        std::string linea = otro.Where() + ": " + que + " con " + atributo + " «" +
                            Cp1252ToUtf8(otro.Trimmed(atributo)) + "»";
        if (segundo)
          linea += std::string(" y ") + segundo + " «" + Cp1252ToUtf8(otro.Trimmed(segundo)) + "»";
        report.Change(linea + " ya está en " + primero.Where() + "; se usa el primero");
      });
}

}  // namespace

void AvisarDuplicados(const XmlDocument& doc, const RunState& state, Report& report) {
  PorClave(doc, "/centro/docentes/docente", "docente", "documento", nullptr, report);
  PorClave(doc, "/centro/grupos/grupo", "grupo", "codigo", nullptr, report);
  // A subject is taught in several courses under one code.
  PorClave(doc, "/centro/contenidos/contenido", "asignatura", "codigo", "curso", report);
  PorClave(doc, "/centro/ocupaciones/ocupacion", "ocupación", "codigo", nullptr, report);
  PorClave(doc, "/centro/aulas/aula", "aula", "codigo", nullptr, report);

  // The chooser takes the description and shift of the last template with
  // the code, and the sessions of all of them.
  const XmlNodeList plantillas = doc.Select("/centro/plantillas_horario/plantilla_horario");
  std::unordered_map<std::string, std::size_t> ultima;
  for (std::size_t i = 0; i < plantillas.Count(); ++i) {
    const XmlElement p = plantillas.Item(i);
    if (p.Has("codigo")) ultima[TrimBlanksAndControls(p.Attr("codigo"))] = i;
  }
  Repetidos(
      plantillas,
      [](const XmlElement& e) -> std::optional<std::string> {
        if (!e.Has("codigo")) return std::nullopt;
        return TrimBlanksAndControls(e.Attr("codigo"));
      },
      [&](const XmlElement& primero, const XmlElement& otra, const std::string& codigo) {
        report.Change(otra.Where() + ": la plantilla «" + Cp1252ToUtf8(codigo) + "» ya está en " +
                      primero.Where() + "; se usan el turno y la descripción de " +
                      plantillas.Item(ultima[codigo]).Where() + " y las sesiones de todas ellas");
      });

  // Two Monday sessions with one number give two hours with one number.
  Repetidos(
      doc.Select("/centro/sesiones_horario/sesion_horario"),
      [&](const XmlElement& e) -> std::optional<std::string> {
        if (!e.Has("plantilla") || !e.Has("dia_semana") || !e.Has("sesion_orden"))
          return std::nullopt;
        if (TrimBlanksAndControls(e.Attr("plantilla")) != state.plantilla) return std::nullopt;
        if (TrimBlanksAndControls(e.Attr("dia_semana")) != "L") return std::nullopt;
        return TrimBlanksAndControls(e.Attr("sesion_orden"));
      },
      [&](const XmlElement& primera, const XmlElement& otra, const std::string& orden) {
        report.Change(otra.Where() + ": la sesión " + Cp1252ToUtf8(orden) +
                      " del lunes ya está en " + primera.Where() +
                      "; Tabulix tendrá dos horas con ese número");
      });
}

}  // namespace velmora
