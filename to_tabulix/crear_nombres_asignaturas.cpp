// ASIGNOMT, first half: one row per subject code, with the subject's level and
// course when every subject under the code agrees on them. What it reads of
// the document is declared in crear_nombres_asignaturas_reads.h.
#include <string>
#include <unordered_map>

#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "to_tabulix/names.h"
#include "to_tabulix/steps.h"

namespace velmora {
namespace {

// The codes given so far: as computed (a code longer than COD whole) and as
// COD keeps them, its first 10 characters, which two codes may share.
class GivenCodes {
 public:
  GivenCodes(std::set<std::string>& lista, int ancho) : lista_(lista), ancho_(ancho) {}

  // Whether `codigo` was given as computed.
  bool IsGiven(const std::string& codigo) const { return lista_.count(codigo) > 0; }
  // Whether a row under `codigo` would meet a COD already written.
  bool InField(const std::string& codigo) const { return enCampo_.count(FieldCut(codigo)) > 0; }
  // The COD of the row written for `codigo`; `codigo` as COD keeps it when
  // no row was written for it.
  std::string RowCode(const std::string& codigo) const {
    const auto it = filas_.find(codigo);
    return it == filas_.end() ? FieldCut(codigo) : it->second;
  }
  // `codigo` gets the row written under `cod`, which is given too.
  void Add(const std::string& codigo, const std::string& cod) {
    lista_.insert(codigo);
    lista_.insert(cod);
    enCampo_.insert(FieldCut(cod));
    filas_.try_emplace(codigo, FieldCut(cod));
    filas_.try_emplace(cod, FieldCut(cod));
  }
  std::string FieldCut(const std::string& codigo) const { return RTrim(Left(codigo, ancho_)); }

 private:
  std::set<std::string>& lista_;
  int ancho_;
  std::set<std::string> enCampo_;
  std::unordered_map<std::string, std::string> filas_;
};

// A code of its own for a subject whose code is already given: the code (its
// first 9 characters when longer) followed by the first counter that gives a
// code not yet given. The code gives up characters rather than grow past the
// field (COD). The counter of each base is remembered, as codes are only
// ever added.
class FreshCodes {
 public:
  std::string For(const std::string& codigo, const GivenCodes& dados) {
    const std::size_t ancho = static_cast<std::size_t>(SizeOf(asignomt::COD));
    const std::string base = Left(codigo, 9);
    long long& k = contador_.try_emplace(base, 1).first->second;
    for (;; ++k) {
      const std::string numero = std::to_string(k);
      const int cabe = numero.size() < ancho ? static_cast<int>(ancho - numero.size()) : 0;
      std::string candidato = Left(base, cabe) + numero;
      if (!dados.IsGiven(candidato) && !dados.InField(candidato)) return candidato;
    }
  }

 private:
  std::unordered_map<std::string, long long> contador_;
};

// Goes to the CURSOST row of the course `codigo`: a code the run wrote is
// found whole, by the row it was written to, so that two courses that share
// the field's characters keep their own rows.
bool FindCourse(cursost::Rows& cursos, const CutCodes& largos, std::string_view codigo) {
  if (const std::string* fila = largos.RowKey(cursost::CLAVE, codigo)) {
    for (cursos.First(); !cursos.Eof(); cursos.Next()) {
      if (std::to_string(cursos.RecNo()) == *fila) return true;
    }
    return false;
  }
  return !largos.IsExact(cursost::CLAVE) && cursos.Locate(cursost::CLAVE, codigo);
}

}  // namespace

void CrearNombresAsignaturas(RunContext& ctx) {
  const Centro& centro = ctx.centro;
  CreateEmptyTable(ctx.tablas, layouts::ASIGNOMT());
  ctx.largos.NewTable({asignomt::ABREV_ITACA});

  asignomt::Table tabla(ctx.tablas, OpenMode::Exclusive);
  tabla.Reserve(static_cast<long>(ctx.centro.contenidos.size() + ctx.centro.ocupaciones.size()));
  cursost::Table cursos(ctx.tablas, OpenMode::Exclusive);
  GivenCodes codigos(ctx.listaCodigos, SizeOf(asignomt::COD));
  std::set<std::string>& nombres = ctx.listaNombres;
  const auto atributoNombre = NameAttribute<Contenido>(ctx.idioma);
  FreshCodes frescos;
  long filas = 0;

  for (const Contenido& contenido : Converted(ctx.centro.contenidos)) {
    const std::string codigo(centro.Trimmed(contenido, &Contenido::codigo));
    std::string c = codigo;
    std::string nivel, curso;
    if (FindCourse(cursos, ctx.largos, centro.Trimmed(contenido, &Contenido::curso))) {
      nivel = cursos.AsString(cursost::NIVEL);
      curso = cursos.AsString(cursost::CURSO);
    }
    const std::string nombre(centro.Trimmed(contenido, atributoNombre));
    const std::string largo = LongCode(nombre);

    // The row of the code `computado`, under `cod`. Its key is the COD the
    // row holds, by which the way back finds the whole ITACA code.
    auto escribir = [&](const std::string& computado, const std::string& cod) {
      codigos.Add(computado, cod);
      tabla.Append();
      tabla.SetString(asignomt::COD, cod);
      tabla.SetString(asignomt::CODLARGO, largo);
      tabla.SetString(asignomt::NOMBRE, nombre);
      tabla.SetBool(asignomt::ESTAREA, false);
      tabla.SetString(asignomt::DENIVEL, nivel);
      tabla.SetString(asignomt::DECURSO, curso);
      ctx.largos.Put(tabla, asignomt::ABREV_ITACA, codigos.FieldCut(cod), codigo);
      tabla.Post();
      ++filas;
    };

    const bool codigoDado = codigos.IsGiven(c);
    const bool nombreNuevo = nombres.insert(nombre).second;
    if (nombreNuevo && !codigoDado && c.size() > static_cast<std::size_t>(SizeOf(asignomt::COD)))
      c = Left(c, 8) + Right(c, 2);

    if (!codigoDado && !codigos.IsGiven(c)) {
      // A code longer than COD is kept as its first characters, which may
      // be a COD already written: read as one, two subjects would merge in
      // Tabulix. The later one gets a fresh code instead.
      escribir(c, codigos.InField(c) ? frescos.For(c, codigos) : c);
    } else if (!nombreNuevo) {
      // The same subject again (same code, same name): one row, whose level
      // and course stay only while every subject under the code agrees.
      // Both sides come from fields of the same sizes (NIVEL and DENIVEL
      // hold 5 characters, CURSO and DECURSO 3), so they compare as read.
      if (tabla.Locate(asignomt::COD, codigos.RowCode(c))) {
        tabla.Edit();
        if (tabla.View(asignomt::DENIVEL) != nivel) tabla.SetString(asignomt::DENIVEL, "");
        if (tabla.View(asignomt::DECURSO) != curso) tabla.SetString(asignomt::DECURSO, "");
        tabla.Post();
      }
    } else {
      // A subject with a name of its own under a code that is already
      // given (or that its shortening made equal to one): it gets a row of
      // its own under a fresh code, so that its name reaches Tabulix and,
      // when its ITACA code differs from the one already given, the later
      // steps still find it by that code.
      const std::string fresco = frescos.For(c, codigos);
      escribir(fresco, fresco);
    }
  }
  cursos.Close();
  tabla.Close();
  ctx.report.SetRows("ASIGNOMT", filas);
}

}  // namespace velmora
