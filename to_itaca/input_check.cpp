/*
 * Makes the checks that run before the Tabulix to ITACA passes write anything. The source must not
 * be a Velmora result and must hold the chosen template. The folder's tables must exist and not be
 * in use, each opened table must have the fields the passes read, and SOLUC's days and slots must
 * read as numbers. Every failure throws Error with a message for the user.
 */
#include "to_itaca/input_check.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "itaca/result_document.h"
#include "run/templates.h"
#include "tabulix/tables.h"
#include "to_itaca/solution_row.h"

namespace velmora {

namespace {

struct TableFields {
  std::string_view tabla;
  std::vector<FieldDef> campos;
};

// These declared fields of one table.
template <DeclaredField Field>
TableFields FieldsOf(std::initializer_list<Field> campos) {
  // The table's name comes from the layout of the first field, so a list must not be empty. Each
  // definition is found by indexing that layout with the field's enum value.
  TableFields t{LayoutOf(*campos.begin()).name, {}};
  for (Field f : campos) t.campos.push_back(LayoutOf(f).fields[static_cast<std::size_t>(f)]);
  return t;
}

// What the passes read from each table.
const std::vector<TableFields>& RequiredFields() {
  // Built once, on the first call. CheckFields matches these entries by table name, so a table
  // with no entry here is checked for no field.
  static const std::vector<TableFields> tablas = {
      FieldsOf({soluc::ASIG, soluc::TAREA, soluc::DIA, soluc::HORA, soluc::CODGRUPO, soluc::PROF,
                soluc::AULA}),
      FieldsOf({grupost::ABREV, grupost::CLAVE, grupost::CLAVECURSO, grupost::ENSENANZA}),
      FieldsOf({proft::ABREV, proft::DNI, proft::ENSENANZA}),
      FieldsOf({aulat::ABREV, aulat::ABREV_ITACA}),
      FieldsOf({asignomt::COD, asignomt::ABREV_ITACA}),
      FieldsOf({diashorast::HORA, diashorast::SESION_ORDEN, diashorast::HORADESDE,
                diashorast::HORAHASTA}),
  };
  return tablas;
}

std::string JoinedCodes(const std::vector<std::string>& codigos) {
  std::string text;
  for (const auto& c : codigos) {
    if (!text.empty()) text += ", ";
    // Codes are held in CP1252 and converted for the message; for example, {"A1","B2"} gives «A1»,
    // «B2».
    text += "«" + Cp1252ToUtf8(c) + "»";
  }
  return text;
}

}  // namespace

SchoolData ReadSchoolData(const Centro& fuente) {
  // A Velmora result is refused before any attribute is read, and the message says no file was
  // changed.
  if (IsVelmoraResult(fuente)) {
    throw Error("El documento «" + PathText(fuente.file.filename()) +
                "» es un resultado de Velmora (ResultadoTabulix…), no un documento de ITACA: "
                "elija el documento de ITACA que exportó a Tabulix, del que se obtuvo. No se ha "
                "modificado ningún archivo.");
  }
  const CentroRaiz& raiz = fuente.centro;
  auto leer = [&](ItacaValue CentroRaiz::*atributo) {
    // Each root attribute is read through Need and trimmed before it is copied.
    return std::string(fuente.Need(raiz, 0, atributo).Trimmed());
  };
  return SchoolData{leer(&CentroRaiz::codigo), leer(&CentroRaiz::denominacion),
                    leer(&CentroRaiz::curso), leer(&CentroRaiz::version)};
}

void CheckTemplate(const Centro& fuente, const std::string& plantilla) {
  const PlantillasModel modelo(fuente);
  const auto& codigos = modelo.Codes();
  // A document with no templates fails first, since DIASHORAST cannot be rebuilt without one.
  if (codigos.empty()) {
    throw Error("El documento " + fuente.file.string() +
                " no tiene plantillas horarias (/centro/plantillas_horario/plantilla_horario): "
                "sin ellas no se pueden reconstruir las horas de DIASHORAST.");
  }
  // The code must match one of the document's codes exactly. An empty choice gets its own message,
  // and both messages list the codes to choose from.
  if (std::find(codigos.begin(), codigos.end(), plantilla) != codigos.end()) return;
  const std::string elegida = plantilla.empty()
                                  ? "No se ha elegido ninguna plantilla horaria"
                                  : "La plantilla horaria «" + Cp1252ToUtf8(plantilla) +
                                        "» no está en el documento " + fuente.file.string();
  throw Error(elegida + ". Elija una de las plantillas del documento: " + JoinedCodes(codigos) +
              ".");
}

void CheckTables(const std::filesystem::path& xtemp) {
  // Tabulix's solution, then the tables the way there wrote.
  std::vector<std::string> tablas = TablesOf(TableRole::Solution);
  for (std::string& tabla : TablesOf(TableRole::Tabulix)) tablas.push_back(std::move(tabla));
  // The solution's tables come first, so a missing SOLUC is named before the tables of the export.
  for (const std::string& tabla : tablas) {
    const auto file = TableFile(xtemp, tabla);
    std::error_code ec;
    const bool existe = std::filesystem::exists(file, ec);
    // Only DIASHORAST may be missing, as the run rebuilds it; when present it is still checked for
    // use.
    if (!existe && tabla != layouts::DIASHORAST().name) {
      throw Error("No existe la tabla " + tabla + " (" + file.string() +
                  "): haga antes la exportación de ITACA a Tabulix y resuelva el horario.");
    }
    if (existe && IsTableInUse(file)) {
      throw Error("La tabla " + tabla + " (" + file.string() +
                  ") está en uso por otro programa; ciérrelo y vuelva a intentarlo.");
    }
  }
}

void CheckFields(const Table& tabla, std::string_view nombre) {
  for (const auto& t : RequiredFields()) {
    // Entries for other tables are passed over, so a name with no entry passes unchecked.
    if (t.tabla != nombre) continue;
    for (const FieldDef& campo : t.campos) {
      if (!tabla.HasField(campo.name)) {
        throw Error("A la tabla " + std::string(nombre) + " (" + tabla.Path().string() +
                    ") le falta el campo «" + campo.name + "».");
      }
    }
  }
}

void CheckSolucNumbers(Table& tabla) {
  soluc::Rows soluc(tabla);
  for (soluc.First(); !soluc.Eof(); soluc.Next()) {
    // The values are read only for the check the reads make, so a day or slot that is not a number
    // stops the run here, before DIASHORAST is replaced, rather than partway through a pass.
    soluc.AsInteger(soluc::DIA);
    soluc.AsFloat(soluc::HORA);
  }
}

}  // namespace velmora
