#pragma once
// Small schools for the tests of the weekly load (ASIGT and the removal of
// idle groups and teachers): the input tables written directly, a document
// built from pieces of XML, and ASIGT read back as short texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/dbf/table_set.h"
#include "formats/error.h"
#include "formats/text/text.h"
#include "itaca/centro_reader.h"
#include "tabulix/tables.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/itaca_document.h"
#include "tests/support/temp_folder.h"
#include "to_tabulix/run_context.h"
#include "to_tabulix/steps.h"

namespace velmora::testing {

using RowValues = std::map<std::string, std::string>;  // field -> value (UTF-8 in the tests)

// The layouts of the tables the load steps read, as the earlier steps write them.
inline const std::vector<FieldDef>& kProftFields = layouts::PROFT().fields;
inline const std::vector<FieldDef>& kGrupostFields = layouts::GRUPOST().fields;
inline const std::vector<FieldDef>& kAsignomtFields = layouts::ASIGNOMT().fields;
inline const std::vector<FieldDef>& kAulatFields = layouts::AULAT().fields;

inline void WriteTestTable(const std::filesystem::path& carpeta, std::string_view nombre,
                           const std::vector<FieldDef>& campos,
                           const std::vector<RowValues>& filas) {
  const auto file = TableFile(carpeta, nombre);
  Table::Create(file, campos);
  Table t(file, OpenMode::Exclusive);
  for (const RowValues& fila : filas) {
    t.Append();
    for (const auto& [campo, valor] : fila) {
      if (campo == "ESTAREA") {
        t.SetBool(campo, valor == "T");
      } else if (campo == "HORAS") {
        t.SetFloat(campo, std::stod(valor));
      } else {
        t.SetString(campo, Cp(valor));
      }
    }
    t.Post();
  }
  t.Close();
}

// Every row of a table, each field as text (UTF-8; numbers as %g).
inline std::vector<RowValues> ReadTestTable(const std::filesystem::path& carpeta,
                                            std::string_view nombre) {
  Table t(TableFile(carpeta, nombre), OpenMode::Shared);
  std::vector<RowValues> filas;
  for (t.First(); !t.Eof(); t.Next()) {
    RowValues fila;
    for (const FieldInfo& f : t.Fields()) {
      if (f.type == 'N' || f.type == 'F') {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", t.AsFloat(f.name));
        fila[f.name] = buf;
      } else if (f.type == 'L') {
        fila[f.name] = t.AsBool(f.name) ? "T" : "F";
      } else {
        fila[f.name] = Cp1252ToUtf8(t.AsString(f.name));
      }
    }
    filas.push_back(std::move(fila));
  }
  t.Close();
  return filas;
}

// Some fields of every row, joined by "|", one text per row.
inline std::vector<std::string> SummaryOf(const std::vector<RowValues>& filas,
                                          const std::vector<std::string>& campos) {
  std::vector<std::string> out;
  for (const RowValues& fila : filas) {
    std::string s;
    for (std::size_t i = 0; i < campos.size(); ++i) {
      if (i) s += "|";
      const auto it = fila.find(campos[i]);
      s += it == fila.end() ? "?" : it->second;
    }
    out.push_back(s);
  }
  return out;
}

inline std::vector<std::string> ColumnValues(const std::vector<RowValues>& filas,
                                             const std::string& campo) {
  return SummaryOf(filas, {campo});
}

inline std::string Contenido(const std::string& codigo, const std::string& curso,
                             const std::string& nombreVal = "", const std::string& nombreCas = "") {
  return "<contenido codigo=\"" + codigo + "\" curso=\"" + curso + "\" nombre_val=\"" + nombreVal +
         "\" nombre_cas=\"" + nombreCas + "\"/>\n";
}

inline std::string SesionGrupo(const std::string& plantilla, const std::string& grupo,
                               const std::string& curso, const std::string& contenido,
                               const std::string& docente, const std::string& aula) {
  return "<horario_grupo plantilla=\"" + plantilla +
         "\" dia_semana=\"L\" sesion_orden=\"1\" grupo=\"" + grupo + "\" curso=\"" + curso +
         "\" contenido=\"" + contenido + "\" docente=\"" + docente + "\" aula=\"" + aula + "\"/>\n";
}

inline std::string SesionOcupacion(const std::string& plantilla, const std::string& ocupacion,
                                   const std::string& docente) {
  return "<horario_ocupacion plantilla=\"" + plantilla +
         "\" dia_semana=\"M\" sesion_orden=\"2\" "
         "ocupacion=\"" +
         ocupacion + "\" docente=\"" + docente + "\"/>\n";
}

inline std::string Collection(const std::string& nombre, const std::string& elementos) {
  return "<" + nombre + ">\n" + elementos + "</" + nombre + ">\n";
}

// A small school: three teachers and one without a documento, three groups of
// course C1 and one of C2, two subjects and two duties, two rooms and one
// without an ITACA code. Tests change these before calling Write().
struct LoadingSchool : ::testing::Test {
  TempFolder carpeta;
  std::vector<RowValues> proft = {
      {{"ABREV", "P1"}, {"DNI", "111"}, {"NOMBRE", "Uno"}},
      {{"ABREV", "P2"}, {"DNI", "222"}, {"NOMBRE", "Dos"}},
      {{"ABREV", "P3"}, {"DNI", "333"}, {"NOMBRE", "Tres"}},
      {{"ABREV", "PX"}, {"DNI", ""}, {"NOMBRE", "Sin documento"}},
  };
  std::vector<RowValues> grupost = {
      {{"ABREV", "G1A"},
       {"TURNO", "M"},
       {"NIVEL", "ESO"},
       {"CURSO", "1"},
       {"GRUPO", "A"},
       {"CLAVE", "1A"},
       {"CLAVECURSO", "C1"}},
      {{"ABREV", "G1B"},
       {"TURNO", "M"},
       {"NIVEL", "ESO"},
       {"CURSO", "1"},
       {"GRUPO", "B"},
       {"CLAVE", "1B"},
       {"CLAVECURSO", "C1"}},
      {{"ABREV", "G1C"},
       {"TURNO", "T"},
       {"NIVEL", "ESO"},
       {"CURSO", "1"},
       {"GRUPO", "C"},
       {"CLAVE", "1C"},
       {"CLAVECURSO", "C1"}},
      {{"ABREV", "G2A"},
       {"TURNO", "M"},
       {"NIVEL", "BAC"},
       {"CURSO", "2"},
       {"GRUPO", "A"},
       {"CLAVE", "2A"},
       {"CLAVECURSO", "C2"}},
  };
  std::vector<RowValues> asignomt = {
      {{"COD", "MAT"}, {"NOMBRE", "Matemàtiques"}, {"ABREV_ITACA", "M1"}, {"ESTAREA", "F"}},
      {{"COD", "LEN"}, {"NOMBRE", "Lengua"}, {"ABREV_ITACA", "L1"}, {"ESTAREA", "F"}},
      {{"COD", "*001"}, {"NOMBRE", "Guardia"}, {"ABREV_ITACA", "GU001"}, {"ESTAREA", "T"}},
      {{"COD", "*002"}, {"NOMBRE", "Reunión"}, {"ABREV_ITACA", "RE002"}, {"ESTAREA", "T"}},
  };
  std::vector<RowValues> aulat = {
      {{"ABREV", "A1"}, {"NOMBRE", "Aula 1"}, {"ABREV_ITACA", "101"}},
      {{"ABREV", "A2"}, {"NOMBRE", "Aula 2"}, {"ABREV_ITACA", "102"}},
      {{"ABREV", "AX"}, {"NOMBRE", "Patio"}, {"ABREV_ITACA", ""}},
  };
  // Subjects M1 and L1 of course C1.
  std::string contenidos = Contenido("M1", "C1") + Contenido("L1", "C1");
  std::string horariosGrupo;
  std::string horariosOcupaciones;

  // What the run carries from step to step, between the steps a test runs.
  struct Llevado : RunData, Handover {
    Llevado() : RunData(RunRequest{}) {}
  } state;
  FakeDialogs dialogs;
  std::optional<Centro> doc;

  LoadingSchool() {
    state.xtemp = carpeta.Path();
    state.plantilla = "T1";
  }

  // Writes the four input tables and loads the document.
  void Write() {
    WriteTestTable(carpeta.Path(), "PROFT", kProftFields, proft);
    WriteTestTable(carpeta.Path(), "GRUPOST", kGrupostFields, grupost);
    WriteTestTable(carpeta.Path(), "ASIGNOMT", kAsignomtFields, asignomt);
    WriteTestTable(carpeta.Path(), "AULAT", kAulatFields, aulat);
    LoadDocument();
  }

  void LoadDocument() {
    std::string cuerpo;
    if (!contenidos.empty()) cuerpo += Collection("contenidos", contenidos);
    if (!horariosGrupo.empty()) cuerpo += Collection("horarios_grupo", horariosGrupo);
    if (!horariosOcupaciones.empty())
      cuerpo += Collection("horarios_ocupaciones", horariosOcupaciones);
    const auto file = carpeta.Path() / "centro.xml";
    std::ofstream(file, std::ios::binary) << ItacaDocument(cuerpo);
    doc.emplace(ReadCentro(file));
  }

  // The notes of cut codes, as the run's earlier steps left them.
  CutCodes largos;

  // One step, its tables in a set of its own that it commits when it ends
  // (a step that stops leaves the folder as it was).
  template <typename Step>
  void RunStep(Step step) {
    TableSet tablas(carpeta.Path());
    RunContext ctx(state, *doc, dialogs, tablas);
    static_cast<Handover&>(ctx) = state;
    ctx.largos = largos;
    step(ctx);
    tablas.Commit();
    static_cast<RunData&>(state) = ctx;
    static_cast<Handover&>(state) = ctx;
  }

  // CrearAsignaciones, then CargarHorariosGrupo answering `respuesta`.
  void LoadGroups(Answer respuesta = Answer::No) {
    RunStep(CrearAsignaciones);
    dialogs.answers[Question::SeveralTemplates] = respuesta;
    RunStep(CargarHorariosGrupo);
  }

  std::vector<RowValues> Tabla(std::string_view nombre) {
    return ReadTestTable(carpeta.Path(), nombre);
  }
};

}  // namespace velmora::testing
