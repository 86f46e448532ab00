#pragma once
// A round trip of the sample school in a folder of its own: the document,
// its export for MAT and a stand-in solution of the tables; the way back is
// run with the template typed and the answers given.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "formats/text/text.h"
#include "itaca/centro_reader.h"
#include "run/templates.h"
#include "solucion_prueba.h"
#include "tabulix/velmora_table.h"
#include "tests/support/fake_dialogs.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "tools/lib/stand_in_solution.h"
#include "ui/main_window_state.h"
#include "ui/run_buttons.h"

namespace velmora::testing {

namespace fs = std::filesystem;

// Every file under a folder with its bytes.
inline std::map<std::string, std::string> FilesIn(const fs::path& carpeta) {
  std::map<std::string, std::string> ficheros;
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    if (e.is_regular_file()) ficheros[e.path().string()] = ReadWholeFile(e.path());
  }
  return ficheros;
}

// The sample school in `f`, with some codes given in their place, everywhere;
// or another document, so changed.
inline void CopySample(const fs::path& f,
                       const std::vector<std::pair<std::string, std::string>>& cambios = {},
                       const fs::path& desde = fs::path(VELMORA_SOURCE_DIR) / "examples" /
                                               "ies_la_vall.xml") {
  std::string bytes = ReadWholeFile(desde);
  for (const auto& [antes, despues] : cambios) {
    const std::string de = "=\"" + antes + "\"", a = "=\"" + despues + "\"";
    for (auto i = bytes.find(de); i != std::string::npos; i = bytes.find(de, i + a.size()))
      bytes.replace(i, de.size(), a);
  }
  WriteWholeFile(f, bytes);
}

// The same in UTF-8: its text converted and so declared, then its codes changed.
inline void CopySampleInUtf8(const fs::path& f,
                             const std::vector<std::pair<std::string, std::string>>& cambios) {
  CopySample(f);
  std::string texto = Cp1252ToUtf8(ReadWholeFile(f));
  const std::string antes = "encoding=\"ISO-8859-1\"";
  texto.replace(texto.find(antes), antes.size(), "encoding=\"UTF-8\"");
  WriteWholeFile(f, texto);
  CopySample(f, cambios, f);
}

// The sample school exported for MAT, and a solution of its tables.
struct RoundTrip {
  explicit RoundTrip(const std::vector<std::pair<std::string, std::string>>& cambios = {}) {
    fs::create_directory(xtemp);
    CopySample(documento, cambios);
    MainWindowState ida;
    ida.xtemp = xtemp;
    FakeDialogs d;
    d.files.push_back(documento);
    d.onTemplate = Choose("MAT");
    d.answers = {{Question::SeveralTemplates, Answer::No},
                 {Question::QuitarSinClases, Answer::Yes}};
    BExportarClick(ida, d);
    EXPECT_EQ(ida.resultCode, 1);
    tools::WriteStandInSolution(xtemp, 3);
  }

  static std::function<TemplateChoice(const fs::path&, const std::string&, int)> Choose(
      std::optional<std::string> codigo) {
    return [codigo](const fs::path& ruta, const std::string& idioma, int tag) {
      return RunTemplateChooser(ReadCentro(ruta), codigo, idioma, tag);
    };
  }

  // The way back; the template typed into the chooser, the answers to its questions.
  MainWindowState RunImport(const std::string& plantilla,
                            std::map<Question, Answer> respuestas = {}) {
    MainWindowState vuelta;
    vuelta.xtemp = xtemp;
    dialogos.files.push_back(documento);
    dialogos.onTemplate = Choose(plantilla);
    dialogos.answers = std::move(respuestas);
    BImportarClick(vuelta, dialogos);
    return vuelta;
  }

  void EarlierSolution() {
    fs::last_write_time(
        TableFile(xtemp, "SOLUC"),
        fs::last_write_time(TableFile(xtemp, kVelmoraTable)) - std::chrono::hours(1));
  }

  TestFolder carpeta;
  fs::path xtemp = carpeta / "XTEMP";
  fs::path documento = carpeta / "ies.xml";
  FakeDialogs dialogos;
};

}  // namespace velmora::testing
