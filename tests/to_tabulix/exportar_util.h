#pragma once
// Small ITACA documents and a whole ITACA to Tabulix run for the tests of the
// run and of its table steps: documents are built from collections of
// elements written inline (UTF-8), the run goes through the scripted dialogs,
// and the tables are read back with the engine as UTF-8 texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/text/text.h"
#include "itaca/centro_reader.h"
#include "run/templates.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/file_contents.h"
#include "tests/support/itaca_document.h"
#include "tests/support/temp_folder.h"
#include "to_tabulix/exportar.h"
#include "ui/main_window_state.h"
#include "ui/run_buttons.h"

namespace velmora::testing::exportar {

// A row read back: field -> value (UTF-8).
using RowValues = std::map<std::string, std::string>;

// A run stops on a document without teachers, groups or subjects; a test that
// is not about them gets each as a collection of one bare element, which no
// table step converts. They take no line of their own, so that the lines of
// the test's document stay where they were.
inline std::string WithCentro(const std::string& colecciones) {
  std::string xml = colecciones;
  for (const auto& [plural, singular] :
       {std::pair{"docentes", "docente"}, std::pair{"grupos", "grupo"},
        std::pair{"contenidos", "contenido"}}) {
    if (colecciones.find("<" + std::string(plural) + ">") == std::string::npos) {
      std::string coleccion = Collection(plural, singular, {{}});
      coleccion.pop_back();  // its line break
      xml.insert(xml.size() - (xml.ends_with('\n') ? 1 : 0), coleccion);
    }
  }
  return xml;
}

// Ready-made elements.
inline AttributeList Docente(const std::string& a1, const std::string& a2,
                             const std::string& nombre, const std::string& documento,
                             const std::string& tipo = "P", const std::string& fecha = "01/09/2005",
                             const std::string& ensenanza = "ESO") {
  return {{"apellido1", a1},       {"apellido2", a2},        {"nombre", nombre},
          {"tipo_docente", tipo},  {"fecha_ingreso", fecha}, {"documento", documento},
          {"ensenanza", ensenanza}};
}
inline AttributeList Curso(const std::string& codigo, const std::string& abreviatura,
                           const std::string& padre = "", const std::string& ensenanza = "ESO") {
  return {
      {"codigo", codigo}, {"abreviatura", abreviatura}, {"padre", padre}, {"ensenanza", ensenanza}};
}
inline AttributeList Ensenanza(const std::string& codigo, const std::string& abreviatura) {
  return {{"ensenanza", codigo}, {"abreviatura", abreviatura}};
}
inline AttributeList CursoGrupo(const std::string& grupo, const std::string& curso) {
  return {{"grupo", grupo}, {"curso", curso}};
}
inline AttributeList Grupo(const std::string& codigo, const std::string& tutor = "",
                           const std::string& tutorSec = "", const std::string& turno = "M",
                           const std::string& ensenanza = "ESO") {
  return {{"codigo", codigo},       {"nombre", "Grupo " + codigo}, {"turno", turno},
          {"ensenanza", ensenanza}, {"tutor_ppal", tutor},         {"tutor_sec", tutorSec}};
}
inline AttributeList Contenido(const std::string& codigo, const std::string& curso,
                               const std::string& nombreVal, const std::string& nombreCas = "") {
  return {{"codigo", codigo},
          {"curso", curso},
          {"nombre_val", nombreVal},
          {"nombre_cas", nombreCas.empty() ? nombreVal : nombreCas}};
}
inline AttributeList Ocupacion(const std::string& codigo, const std::string& nombreVal,
                               const std::string& nombreCas = "") {
  return {{"codigo", codigo},
          {"nombre_val", nombreVal},
          {"nombre_cas", nombreCas.empty() ? nombreVal : nombreCas}};
}
inline AttributeList Aula(const std::string& codigo, const std::string& nombre) {
  return {{"codigo", codigo}, {"nombre", nombre}};
}
inline AttributeList Plantilla(const std::string& codigo, const std::string& turno = "M",
                               const std::string& val = "Horari",
                               const std::string& cas = "Horario") {
  return {{"codigo", codigo}, {"descripcion_val", val}, {"descripcion_cas", cas}, {"turno", turno}};
}
inline AttributeList Sesion(const std::string& plantilla, const std::string& dia,
                            const std::string& orden, const std::string& desde,
                            const std::string& hasta) {
  return {{"plantilla", plantilla},
          {"dia_semana", dia},
          {"sesion_orden", orden},
          {"hora_desde", desde},
          {"hora_hasta", hasta}};
}

// Every file of a folder with its bytes.
inline std::map<std::string, std::string> FilesIn(const std::filesystem::path& carpeta) {
  std::map<std::string, std::string> ficheros;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    ficheros[e.path().filename().string()] = ReadWholeFile(e.path());
  }
  return ficheros;
}

// A working folder and a document folder for one test, removed afterwards.
class School {
 public:
  School() { std::filesystem::create_directory(Xtemp()); }

  std::filesystem::path Xtemp() const { return raiz_ / "XTEMP"; }
  std::filesystem::path Root() const { return raiz_.Path(); }

  // Writes a document (the collections, UTF-8), made a school's export, and
  // returns its path.
  std::filesystem::path Write(const std::string& colecciones,
                              const std::string& nombre = "ies.xml") {
    const auto file = raiz_ / nombre;
    WriteWholeFile(file, ItacaDocument(WithCentro(colecciones)));
    return file;
  }

 private:
  TempFolder raiz_{"velmora-exportar"};
};

// The dialogs of one run: the file, then the template chooser's logic with
// the code typed (or its own first choice) and the language it is given.
struct ChooserScript {
  std::optional<std::string> plantilla;  // UTF-8, typed into the chooser
  // UTF-8, typed into the main window's language combo before the run (and so
  // the chooser's, which starts from it).
  std::optional<std::string> idioma;
};

inline void Prepare(FakeDialogs& dialogos, const std::filesystem::path& doc,
                    const ChooserScript& guion = {}) {
  dialogos.files.push_back(doc);
  dialogos.onTemplate = [guion](const std::filesystem::path& ruta, const std::string& idioma,
                                int tag) {
    const Centro d = ReadCentro(ruta);
    std::optional<std::string> codigo;
    if (guion.plantilla) codigo = Cp(*guion.plantilla);
    return RunTemplateChooser(d, codigo, idioma, tag);
  };
}

// One run over a document in a school's working folder.
struct TestRun {
  MainWindowState state;
  FakeDialogs dialogos;
};

inline void RunExport(TestRun& c, const School& escuela, const std::filesystem::path& doc,
                      const ChooserScript& guion = {}) {
  c.state.xtemp = escuela.Xtemp();
  if (guion.idioma) c.state.idioma = Cp(*guion.idioma);
  Prepare(c.dialogos, doc, guion);
  BExportarClick(c.state, c.dialogos);
}

// A table read back with the engine, rows in order, values in UTF-8.
inline std::vector<RowValues> ReadRows(const std::filesystem::path& carpeta,
                                       const std::string& tabla) {
  Table t(TableFile(carpeta, tabla), OpenMode::Shared);
  std::vector<RowValues> filas;
  for (t.First(); !t.Eof(); t.Next()) {
    RowValues fila;
    for (const auto& f : t.Fields()) fila[f.name] = Cp1252ToUtf8(t.AsString(f.name));
    filas.push_back(std::move(fila));
  }
  return filas;
}

// One field of every row.
inline std::vector<std::string> ColumnValues(const std::filesystem::path& carpeta,
                                             const std::string& tabla, const std::string& campo) {
  std::vector<std::string> valores;
  for (const RowValues& f : ReadRows(carpeta, tabla)) valores.push_back(f.at(campo));
  return valores;
}

// Field names, types and sizes as stored: "ABREV C 10".
inline std::vector<std::string> FieldNames(const std::filesystem::path& carpeta,
                                           const std::string& tabla) {
  Table t(TableFile(carpeta, tabla), OpenMode::Shared);
  std::vector<std::string> campos;
  for (const auto& f : t.Fields()) {
    campos.push_back(f.name + " " + std::string(1, f.type) + " " + std::to_string(f.length));
  }
  return campos;
}

}  // namespace velmora::testing::exportar
