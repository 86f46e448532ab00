#pragma once
// The ITACA codes of the source document, to give back whole the codes that a
// Tabulix table holds cut to its field's size. A subject code of 11
// characters is kept in ASIGNOMT as its first 10; written back as it stands,
// ITACA would receive a code it does not know.
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/xml/xml_document.h"
#include "itaca/centro.h"
#include "run/report.h"
#include "tabulix/cut_codes.h"
#include "tabulix/tables.h"

namespace velmora {

// The codes of one kind (groups, subjects, ...), trimmed, sorted.
class SourceCodeList {
 public:
  // Adds the trimmed `atributo` of every element that carries it.
  template <typename E>
  void Add(const std::vector<E>& lista, ItacaValue E::*atributo) {
    for (const E& e : lista)
      if ((e.*atributo).Has()) codigos_.emplace_back((e.*atributo).Trimmed());
    Sort();
  }

  // A value read from a field of `tamano` characters. When it fills the
  // field, it may have been cut: the one longer code of the source that
  // begins with it takes its place. With none, or more than one, the value
  // stays as read; `ambiguo` then tells whether there were several.
  std::string Complete(const std::string& valor, int tamano, bool* ambiguo = nullptr) const;
  // Whether the source has the code.
  bool Has(std::string_view codigo) const;
  bool Empty() const { return codigos_.empty(); }

 private:
  void Sort();
  std::vector<std::string> codigos_;
};

// A code a session carries back to ITACA, of one kind ("aula").
struct SessionCode {
  std::string_view que;
  const std::string& codigo;
  const SourceCodeList& tipo;
};

// The codes of a session that the source does not have (a code edited in
// Tabulix's tables), as the report names them: "aula «A1», grupo «2B»";
// empty when it has them all. An empty code is none; a source that lists no
// code of a kind tells nothing of it.
std::string CodesNotInSource(std::initializer_list<SessionCode> codigos);

struct SourceCodes {
  SourceCodeList grupos;       // grupo@codigo
  SourceCodeList cursos;       // curso@codigo
  SourceCodeList contenidos;   // contenido@codigo
  SourceCodeList ocupaciones;  // ocupacion@codigo
  SourceCodeList aulas;        // aula@codigo
  SourceCodeList ensenanzas;   // ensenanza@ensenanza
  SourceCodeList docentes;     // docente@documento

  // The codes the export cut, as VELMORA keeps them; none for tables
  // written without it, whose codes are completed by their prefix.
  std::optional<CutCodes> largos;

  // Sets the attribute `nombre` of a session to a code the tables gave: a
  // stand-in is written as the whole code VELMORA keeps for it.
  void SetCode(XmlOut& sesion, std::string_view nombre, const std::string& codigo) const;

  // Reads them before the source's root is replaced.
  static SourceCodes Read(const Centro& fuente);

  // The whole code of `campo` in the current row of `t` (whose rows are
  // keyed by `campoClave`): VELMORA's when the export cut it; without
  // VELMORA, completed from `tipo` by its prefix, and a prefix that several
  // codes share is named in the report, once.
  template <DeclaredField Field>
  std::string WholeCode(const DeclaredRows<Field>& t, Field campoClave, Field campo,
                        const SourceCodeList& tipo, Report& report) const {
    const std::string_view valor = t.View(campo);
    if (largos) {
      const std::string* completo = largos->WholeCode(campo, t.View(campoClave));
      return completo ? *completo : std::string(valor);
    }
    return ByPrefix(valor, t.FieldSize(campo), LayoutOf(campo).name, NameOf(campo), tipo, report);
  }

 private:
  std::string ByPrefix(std::string_view valor, int tamano, std::string_view tabla,
                       std::string_view campo, const SourceCodeList& tipo, Report& report) const;

  mutable std::set<std::string> avisados_;
};

}  // namespace velmora
