#include "to_itaca/source_codes.h"

#include <algorithm>

#include "formats/text/text.h"

namespace velmora {

void CodigosCortados::Anadir(const XmlDocument& doc, std::string_view ruta,
                             std::string_view atributo) {
  const XmlNodeList lista = doc.Select(ruta);
  for (std::size_t i = 0; i < lista.Count(); ++i) {
    const XmlElement e = lista.Item(i);
    if (e.Has(atributo)) codigos_.push_back(e.Trimmed(atributo));
  }
  std::sort(codigos_.begin(), codigos_.end());
  codigos_.erase(std::unique(codigos_.begin(), codigos_.end()), codigos_.end());
}

std::string CodigosCortados::Completar(const std::string& valor, int tamano, bool* ambiguo) const {
  if (ambiguo) *ambiguo = false;
  if (tamano <= 0 || valor.size() < static_cast<std::size_t>(tamano)) return valor;
  // The codes that begin with the value follow it in sorted order.
  auto it = std::lower_bound(codigos_.begin(), codigos_.end(), valor);
  if (it != codigos_.end() && *it == valor) return valor;  // a whole code itself
  if (it == codigos_.end() || !it->starts_with(valor)) return valor;
  const auto siguiente = std::next(it);
  if (siguiente != codigos_.end() && siguiente->starts_with(valor)) {
    if (ambiguo) *ambiguo = true;
    return valor;
  }
  return *it;
}

CodigosFuente CodigosFuente::Leer(const XmlDocument& doc) {
  CodigosFuente c;
  c.grupos.Anadir(doc, "/centro/grupos/grupo", "codigo");
  c.cursos.Anadir(doc, "/centro/cursos/curso", "codigo");
  c.contenidos.Anadir(doc, "/centro/contenidos/contenido", "codigo");
  c.ocupaciones.Anadir(doc, "/centro/ocupaciones/ocupacion", "codigo");
  c.aulas.Anadir(doc, "/centro/aulas/aula", "codigo");
  c.ensenanzas.Anadir(doc, "/centro/ensenanzas/ensenanza", "ensenanza");
  c.docentes.Anadir(doc, "/centro/docentes/docente", "documento");
  return c;
}

std::string CodigosFuente::Completo(const Table& t, std::string_view tabla,
                                    std::string_view campoClave, std::string_view campo,
                                    const CodigosCortados& tipo, Report& report) const {
  const std::string valor = t.AsString(campo);
  if (largos) {
    const std::string* completo = largos->Completo(tabla, t.AsString(campoClave), campo);
    return completo ? *completo : valor;
  }
  bool ambiguo = false;
  std::string codigo = tipo.Completar(valor, t.FieldSize(campo), &ambiguo);
  if (ambiguo &&
      avisados_.insert(std::string(tabla) + "." + std::string(campo) + "=" + valor).second) {
    report.Notice("el código «" + Cp1252ToUtf8(valor) + "» de " + std::string(tabla) + " (" +
                  std::string(campo) +
                  ") es el comienzo de varios códigos del documento y no se sabe cuál es: se "
                  "escribe tal cual");
  }
  return codigo;
}

}  // namespace velmora
