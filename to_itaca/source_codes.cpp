/*
 * Keeps, for each kind, a sorted list of the source document's codes with duplicates removed, and
 * uses it to give back codes that Tabulix tables hold cut. SourceCodes::Read fills the lists from
 * the document. When VELMORA's cut codes exist, SetCode writes the kept whole code. Otherwise
 * ByPrefix completes a full-width value from the one code it begins.
 */
#include "to_itaca/source_codes.h"

#include <algorithm>

#include "formats/text/text.h"
#include "tabulix/tables.h"

namespace velmora {

void SourceCodeList::Sort() {
  // lower_bound and binary_search need this sorted order, and unique stops one code from counting
  // as two matches.
  std::sort(codigos_.begin(), codigos_.end());
  codigos_.erase(std::unique(codigos_.begin(), codigos_.end()), codigos_.end());
}

std::string SourceCodeList::Complete(const std::string& valor, int tamano, bool* ambiguo) const {
  if (ambiguo) *ambiguo = false;
  // Only a value filling its field can have been cut. With size 10, "MATEMATICA" is tried, while
  // "MATES" is returned as read.
  if (tamano <= 0 || valor.size() < static_cast<std::size_t>(tamano)) return valor;
  // The codes that begin with the value follow it in sorted order.
  auto it = std::lower_bound(codigos_.begin(), codigos_.end(), valor);
  // An exact code wins even when longer codes begin with it.
  if (it != codigos_.end() && *it == valor) return valor;  // a whole code itself
  if (it == codigos_.end() || !it->starts_with(valor)) return valor;
  const auto siguiente = std::next(it);
  // With codes "MATEMATICAS1" and "MATEMATICAS2", both follow "MATEMATICA", so it stays as read.
  // With only the first, that code is returned.
  if (siguiente != codigos_.end() && siguiente->starts_with(valor)) {
    if (ambiguo) *ambiguo = true;
    return valor;
  }
  return *it;
}

bool SourceCodeList::Has(std::string_view codigo) const {
  return std::binary_search(codigos_.begin(), codigos_.end(), codigo);
}

std::string CodesNotInSource(std::initializer_list<SessionCode> codigos) {
  std::string faltan;
  for (const SessionCode& c : codigos) {
    // An empty code and an empty list are skipped, so a source without codes of a kind reports
    // nothing.
    if (c.codigo.empty() || c.tipo.Empty() || c.tipo.Has(c.codigo)) continue;
    faltan +=
        (faltan.empty() ? "" : ", ") + std::string(c.que) + " «" + Cp1252ToUtf8(c.codigo) + "»";
  }
  return faltan;
}

void SourceCodes::SetCode(XmlOut& sesion, std::string_view nombre,
                          const std::string& codigo) const {
  if (largos) {
    // The kept original is set as UTF-8 text; a code not in VELMORA goes through SetAttribute as
    // read.
    if (const std::string* original = largos->Original(codigo)) {
      sesion.SetAttributeUtf8(nombre, *original);
      return;
    }
  }
  sesion.SetAttribute(nombre, codigo);
}

SourceCodes SourceCodes::Read(const Centro& fuente) {
  SourceCodes c;
  c.grupos.Add(fuente.grupos, &Grupo::codigo);
  c.cursos.Add(fuente.cursos, &Curso::codigo);
  c.contenidos.Add(fuente.contenidos, &Contenido::codigo);
  c.ocupaciones.Add(fuente.ocupaciones, &Ocupacion::codigo);
  c.aulas.Add(fuente.aulas, &Aula::codigo);
  c.ensenanzas.Add(fuente.ensenanzas, &Ensenanza::ensenanza);
  c.docentes.Add(fuente.docentes, &Docente::documento);
  return c;
}

std::string SourceCodes::ByPrefix(std::string_view leido, int tamano, std::string_view tabla,
                                  std::string_view campo, const SourceCodeList& tipo,
                                  Report& report) const {
  const std::string valor(leido);
  bool ambiguo = false;
  std::string codigo = tipo.Complete(valor, tamano, &ambiguo);
  if (ambiguo &&
      avisados_.insert(std::string(tabla) + "." + std::string(campo) + "=" + valor).second) {
    report.Notice("el código «" + Cp1252ToUtf8(valor) + "» de " + TableLabel(tabla) + ", campo " +
                  std::string(campo) +
                  ", es el comienzo de varios códigos del documento y no se sabe cuál es: se ha "
                  "escrito tal cual");
  }
  return codigo;
}

}  // namespace velmora
