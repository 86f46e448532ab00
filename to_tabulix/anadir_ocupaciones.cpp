// ASIGNOMT, second half: the duties, each under a short code that begins with
// an asterisk, one row per name not met before among subjects and duties.
// What it reads of the document is declared in anadir_ocupaciones_reads.h.
#include <optional>
#include <unordered_map>

#include "formats/error.h"
#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "to_tabulix/names.h"
#include "to_tabulix/steps.h"

namespace velmora {
namespace {

// For a duty code already given: its first three characters followed by the
// first letter A, B, C, ... (and the characters after Z, up to the last of
// the character set) that gives a code not yet given. The last letter tried
// for each base is remembered, as codes are only ever added.
class FreeLetters {
 public:
  std::optional<std::string> For(const std::string& codigo, const std::set<std::string>& dados) {
    const std::string base = Left(codigo, 3);
    int& letra = siguiente_.try_emplace(base, 'A').first->second;
    for (; letra <= 0xFF; ++letra) {
      std::string candidato = base + static_cast<char>(letra);
      if (dados.count(candidato) == 0) return candidato;
    }
    return std::nullopt;
  }

 private:
  std::unordered_map<std::string, int> siguiente_;
};

}  // namespace

void AnadirOcupaciones(RunContext& ctx) {
  const Centro& c = ctx.centro;
  asignomt::Table tabla(ctx.tablas, OpenMode::Exclusive);
  std::set<std::string>& codigos = ctx.listaCodigos;
  std::set<std::string>& nombres = ctx.listaNombres;
  const auto atributoNombre = NameAttribute<Ocupacion>(ctx.idioma);
  FreeLetters letras;

  const std::span<const Ocupacion> ocupaciones = Converted(ctx.centro.ocupaciones);
  for (std::size_t i = 0; i < ocupaciones.size(); ++i) {
    const Ocupacion& ocupacion = ocupaciones[i];
    const std::string codigo(c.Trimmed(ocupacion, &Ocupacion::codigo));
    const std::string nombre(c.Trimmed(ocupacion, atributoNombre));
    const std::string largo = LongCode(nombre);
    std::string cod = "*" + Right(codigo, 3);
    if (!nombres.insert(nombre).second) {
      ctx.report.Omit(
          ReportLine("Ocupación " + Cp1252ToUtf8(codigo) + " (" + Cp1252ToUtf8(nombre) + ")",
                     "su nombre ya es el de una asignatura u ocupación anterior: no "
                     "tiene fila propia en " +
                         TableLabel("ASIGNOMT"),
                     Reference<Ocupacion>(i)));
      continue;
    }
    if (codigos.count(cod) > 0) {
      const auto libre = letras.For(cod, codigos);
      if (!libre) {
        throw Error("No queda ningún código libre de la forma «" + Cp1252ToUtf8(Left(cod, 3)) +
                    "?» para la ocupación «" + Cp1252ToUtf8(codigo) + "» (" + Where<Ocupacion>(i) +
                    ")");
      }
      cod = *libre;
    }
    codigos.insert(cod);
    tabla.Append();
    tabla.SetString(asignomt::COD, cod);
    tabla.SetString(asignomt::CODLARGO, largo);
    tabla.SetString(asignomt::NOMBRE, nombre);
    tabla.SetString(asignomt::CODTAREA, codigo);
    tabla.SetBool(asignomt::ESTAREA, true);
    ctx.largos.Put(tabla, asignomt::ABREV_ITACA, cod, codigo);
    tabla.Post();
  }
  const long filas = tabla.RecordCount();
  tabla.Close();
  ctx.report.SetRows("ASIGNOMT", filas);
  // The two lists served these two steps only.
  codigos.clear();
  nombres.clear();
}

}  // namespace velmora
