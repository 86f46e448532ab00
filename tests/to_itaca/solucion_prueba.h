#pragma once
// Helpers for the tests of the Tabulix to ITACA run: a temporary folder, the
// lookup tables of a small school written directly, SOLUC rows, and the
// result document read back with pugixml.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "formats/dbf/dbf_table.h"
#include "formats/text/text.h"
#include "tabulix/tables.h"
#include "tests/support/file_contents.h"
#include "tests/support/itaca_document.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {

using TestFolder = TempFolder;

// A table written through the engine: fields, then rows of values in field
// order (UTF-8 in the tests). An empty value leaves a number field blank.
inline void CreateTestTable(const std::filesystem::path& carpeta, std::string_view nombre,
                            const std::vector<FieldDef>& campos,
                            const std::vector<std::vector<std::string>>& filas) {
  const auto file = TableFile(carpeta, nombre);
  Table::Create(file, campos);
  Table t(file, OpenMode::Exclusive);
  for (const auto& fila : filas) {
    t.Append();
    for (std::size_t i = 0; i < campos.size() && i < fila.size(); ++i) {
      const FieldDef& c = campos[i];
      const std::string& v = fila[i];
      if (c.kind == FieldKind::Text) {
        t.SetString(c.name, Cp(v));
      } else if (v.empty()) {
        continue;
      } else if (c.kind == FieldKind::Integer) {
        t.SetInteger(c.name, std::stoll(v));
      } else if (c.kind == FieldKind::Float) {
        t.SetFloat(c.name, std::stod(v));
      } else {
        t.SetBool(c.name, v == "T");
      }
    }
    t.Post();
  }
  t.Close();
}

// The lookup tables of a small school, with only the fields the passes read
// (and a row with an empty key in each, which an empty code must not find).
//   GRUPOST  1A -> group G1A, course C1, programme E1
//   ASIGNOMT MAT -> MAT1 (a subject), GUA -> GUARD (a duty)
//   PROFT    JPG -> 11111111A (programme E9)
//   AULAT    A101 -> 101, AÑ -> AÑ1
//   DIASHORAST slots 1, 2, 3 = sessions 1, 2, 5 (seven days each)
inline void CreateLookupTables(const std::filesystem::path& xtemp) {
  CreateTestTable(xtemp, "GRUPOST",
                  layouts::GRUPOST().Only({"ABREV", "CLAVE", "CLAVECURSO", "ENSENANZA"}),
                  {{"", "GVACIO", "CVACIO", "EVACIO"}, {"1A", "G1A", "C1", "E1"}});
  CreateTestTable(xtemp, "ASIGNOMT", layouts::ASIGNOMT().Only({"COD", "ABREV_ITACA"}),
                  {{"", "SVACIO"}, {"MAT", "MAT1"}, {"GUA", "GUARD"}});
  CreateTestTable(xtemp, "PROFT", layouts::PROFT().Only({"ABREV", "DNI", "ENSENANZA"}),
                  {{"", "99999999Z", "E0"}, {"JPG", "11111111A", "E9"}});
  CreateTestTable(xtemp, "AULAT", layouts::AULAT().Only({"ABREV", "ABREV_ITACA"}),
                  {{"", "AVACIA"}, {"A101", "101"}, {"AÑ", "AÑ1"}});
  std::vector<std::vector<std::string>> tramos;
  const std::vector<std::vector<std::string>> horas = {
      {"1", "1", "08:00", "08:55"}, {"2", "2", "08:55", "09:50"}, {"3", "5", "11:00", "11:55"}};
  for (const auto& h : horas) {
    for (int dia = 1; dia <= 7; ++dia)
      tramos.push_back({std::to_string(dia), h[0], h[1], h[2], h[3]});
  }
  CreateTestTable(
      xtemp, "DIASHORAST",
      layouts::DIASHORAST().Only({"DIA", "HORA", "SESION_ORDEN", "HORADESDE", "HORAHASTA"}),
      tramos);
}

// The fields of SOLUC that the passes read, HORA with decimals as Tabulix
// may write it.
inline const std::vector<FieldDef> kSolucFields = [] {
  std::vector<FieldDef> campos =
      layouts::SOLUC().Only({"CODGRUPO", "ASIG", "TAREA", "PROF", "AULA", "DIA", "HORA"});
  campos.back().kind = FieldKind::Float;
  return campos;
}();

// One SOLUC row: CODGRUPO, ASIG, TAREA, PROF, AULA, DIA, HORA.
using SolucValues = std::vector<std::string>;

// The root of the small source documents.
inline constexpr std::string_view kSourceCentro =
    R"(codigo="1" denominacion="D" curso="2023" version="1")";

// The attributes of an element, in their order.
inline AttributeList AttributesOf(const pugi::xml_node& e) {
  AttributeList out;
  for (const auto& a : e.attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

// The children of a collection, each as its attributes.
inline std::vector<AttributeList> ElementsOf(const pugi::xml_node& coleccion) {
  std::vector<AttributeList> out;
  for (const auto& e : coleccion.children()) out.push_back(AttributesOf(e));
  return out;
}

inline AttributeList SesionGrupo(std::string dia, std::string orden, std::string desde,
                                 std::string hasta, std::string grupo, std::string ensenanza,
                                 std::string curso, std::string contenido, std::string docente,
                                 std::string aula, std::string plantilla = "P1") {
  return {{"plantilla", plantilla}, {"dia_semana", dia},   {"sesion_orden", orden},
          {"hora_desde", desde},    {"hora_hasta", hasta}, {"grupo", grupo},
          {"ensenanza", ensenanza}, {"curso", curso},      {"contenido", contenido},
          {"docente", docente},     {"aula", aula},        {"idioma", ""}};
}

inline AttributeList SesionOcupacion(std::string dia, std::string orden, std::string desde,
                                     std::string hasta, std::string docente, std::string ensenanza,
                                     std::string ocupacion, std::string plantilla = "P1") {
  return {{"plantilla", plantilla}, {"dia_semana", dia},     {"sesion_orden", orden},
          {"hora_desde", desde},    {"hora_hasta", hasta},   {"docente", docente},
          {"ensenanza", ensenanza}, {"ocupacion", ocupacion}};
}

}  // namespace velmora::testing
