// A group code that the document gives twice, both ways. The export writes
// both groups under abbreviations of their own and counts the code's sessions
// on the first; the way back gives them back under the code. A code longer
// than GRUPOST's fields must go both ways exactly as a short code does: the
// same rows, hours, reports and result sessions, the codes aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "formats/dbf/dbf_table.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "run/templates.h"
#include "tests/support/fake_dialogs.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "tools/lib/stand_in_solution.h"
#include "ui/main_window_state.h"
#include "ui/run_buttons.h"
#include "viaje_muestra.h"

namespace velmora::testing {
namespace {

using Cambios = std::vector<std::pair<std::string, std::string>>;

// What both runs leave, with every group code and abbreviation of the two
// groups replaced by a mark, so that a short and a long code compare.
struct Huella {
  std::vector<std::string> informe;   // report lines of both runs
  std::vector<std::string> grupost;   // rows, without the fields the code fills
  std::vector<std::string> asigt;     // rows, CGRUP as its GRUPOST row
  std::vector<std::string> sesiones;  // the result's group sessions, in order
  double horasDelCodigo = 0;          // ASIGT hours of the code's groups
  bool operator==(const Huella&) const = default;
};

class Marcas {
 public:
  void Add(const std::string& texto, const std::string& marca) {
    if (!texto.empty()) marcas_.emplace_back(texto, marca);
    std::sort(marcas_.begin(), marcas_.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  }
  std::string operator()(std::string s) const {
    for (const auto& [texto, marca] : marcas_) {
      for (auto i = s.find(texto); i != std::string::npos; i = s.find(texto, i + marca.size()))
        s.replace(i, texto.size(), marca);
    }
    return s;
  }

 private:
  std::vector<std::pair<std::string, std::string>> marcas_;
};

std::string RowValues(const Table& t, const std::vector<std::string>& campos,
                      const Marcas& marcar) {
  std::string linea;
  for (const std::string& c : campos) linea += c + "=" + marcar(Cp1252ToUtf8(t.AsString(c))) + ";";
  return linea;
}

void Informe(const Report& r, const Marcas& marcar, std::vector<std::string>& lineas) {
  for (const auto& [tabla, filas] : r.rows) lineas.push_back(tabla + " " + std::to_string(filas));
  for (const auto* lista : {&r.omitted, &r.notices, &r.changed})
    for (const std::string& l : *lista) lineas.push_back(marcar(l));
  lineas.push_back("sin colocar " + std::to_string(r.unplaced));
}

// The sample school with `cambios`, exported for MAT with only its sessions,
// idle groups removed or kept; a stand-in solution; the way back. `codigo` is
// the code given twice (or the first of two codes), `otro` a second one.
Huella IdaYVuelta(const Cambios& cambios, const std::string& codigo, const std::string& otro,
                  Answer quitarSinClases) {
  TestFolder carpeta;
  const auto xtemp = carpeta / "XTEMP";
  fs::create_directory(xtemp);
  const auto documento = carpeta / "ies.xml";
  CopySample(documento, cambios);

  MainWindowState ida;
  ida.xtemp = xtemp;
  FakeDialogs d1;
  d1.files.push_back(documento);
  d1.onTemplate = RoundTrip::Choose("MAT");
  d1.answers = {{Question::SeveralTemplates, Answer::No},
                {Question::QuitarSinClases, quitarSinClases}};
  BExportarClick(ida, d1);
  EXPECT_EQ(ida.resultCode, 1);
  tools::WriteStandInSolution(xtemp, 3);
  MainWindowState vuelta;
  vuelta.xtemp = xtemp;
  FakeDialogs d2;
  d2.files.push_back(documento);
  d2.onTemplate = RoundTrip::Choose("MAT");
  BImportarClick(vuelta, d2);
  EXPECT_EQ(vuelta.resultCode, 1);

  Huella h;
  Marcas marcar;
  marcar.Add(PathText(carpeta.Path()), "«carpeta»");
  marcar.Add(codigo, "«codigo»");
  marcar.Add(otro, "«otro»");
  // The abbreviations of the groups and the codes as GRUPOST keeps them.
  std::map<std::string, std::string> filaDe;
  std::set<std::string> delCodigo;
  {
    Table grupos(TableFile(xtemp, "GRUPOST"), OpenMode::Shared);
    for (grupos.First(); !grupos.Eof(); grupos.Next()) {
      const std::string abrev = grupos.AsString("ABREV");
      filaDe[abrev] = std::to_string(grupos.RecNo());
      const std::string clave = grupos.AsString("CLAVE");
      if (clave == Left(codigo, clave.size()) || clave == Left(otro, clave.size())) {
        marcar.Add(Cp1252ToUtf8(abrev), "«abrev" + filaDe[abrev] + "»");
        // Of two codes the first comes first in the document.
        if (clave == Left(codigo, clave.size()) && (otro.empty() || delCodigo.empty()))
          delCodigo.insert(abrev);
      }
    }
    for (grupos.First(); !grupos.Eof(); grupos.Next()) {
      h.grupost.push_back(RowValues(
          grupos, {"TURNO", "NIVEL", "CLAVECURSO", "DESCRIP", "ENSENANZA", "TUTOR"}, marcar));
    }
  }
  {
    Table asig(TableFile(xtemp, "ASIGT"), OpenMode::Shared);
    for (asig.First(); !asig.Eof(); asig.Next()) {
      const std::string cgrup = asig.AsString("CGRUP");
      h.asigt.push_back("grupo " + (cgrup.empty() ? std::string() : filaDe.at(cgrup)) + ";" +
                        RowValues(asig,
                                  {"CASIG", "CPROF", "CAULA", "TURNO", "NIVEL", "HORAS", "SESIONES",
                                   "CLAVECURSO", "CTAREA", "ASIG_ITACA"},
                                  marcar));
      if (delCodigo.count(cgrup)) h.horasDelCodigo += asig.AsFloat("HORAS");
    }
  }
  Informe(ida.report, marcar, h.informe);
  Informe(vuelta.report, marcar, h.informe);

  pugi::xml_document resultado;
  EXPECT_TRUE(resultado.load_file((carpeta / "ResultadoTabulixies.xml").c_str()));
  for (const auto& s : resultado.child("centro").child("horarios_grupo").children()) {
    std::string linea;
    for (const auto& a : s.attributes()) linea += std::string(a.name()) + "=" + a.value() + ";";
    h.sesiones.push_back(marcar(linea));
  }
  return h;
}

// The sessions of MAT whose group is `codigo` and whose course is `curso`.
long SesionesDe(const std::string& codigo, const std::string& curso) {
  TestFolder carpeta;
  const auto documento = carpeta / "ies.xml";
  CopySample(documento);
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(documento.c_str()));
  long n = 0;
  for (const auto& s : doc.child("centro").child("horarios_grupo").children()) {
    n += std::string(s.attribute("plantilla").value()) == "MAT" &&
         s.attribute("grupo").value() == codigo && s.attribute("curso").value() == curso;
  }
  return n;
}

TEST(GrupoRepetidoTest, UnCodigoLargoVaYVuelveComoUnoCorto) {
  struct Caso {
    std::string nombre;
    // Groups of the sample whose codes are replaced.
    std::string primero, segundo;
    // The long codes given to both instead of the first one's (or, when
    // `dosCodigos`, the first of two codes that differ past the field).
    std::vector<std::string> largos;
    bool dosCodigos = false;
  };
  const std::vector<Caso> casos = {
      {"dos grupos del mismo curso",
       "1ESOA",
       "1ESOB",
       {"GRUPO-ESO-1", "GRUPO-ESO-1A", "GRUPO-ESO-PRIMERO-A-MATI"}},
      {"dos grupos de cursos distintos",
       "1ESOA",
       "3ESOA",
       {"GRUPO-ESO-1A", "GRUPO-ESO-PRIMERO-A-MATI"}},
      {"dos códigos que solo difieren tras el campo",
       "1ESOA",
       "1ESOB",
       {"GRUPO-ESO-1A", "GRUPO-ESO-PRIMERO-A-MATI"},
       true},
  };
  for (const Caso& caso : casos) {
    for (const Answer quitar : {Answer::Yes, Answer::No}) {
      SCOPED_TRACE(caso.nombre + (quitar == Answer::Yes ? ", sin clases quitados" : ""));
      // Short: the second group takes the first one's code; with two codes
      // the sample's own two are the short ones.
      const Huella corto =
          caso.dosCodigos ? IdaYVuelta({}, caso.primero, caso.segundo, quitar)
                          : IdaYVuelta({{caso.segundo, caso.primero}}, caso.primero, "", quitar);
      if (!caso.dosCodigos) {
        // Every session of the code in the first group's course is counted;
        // those of another course are reported, not lost.
        const long deOtroCurso =
            std::count_if(corto.informe.begin(), corto.informe.end(), [](const std::string& l) {
              return l.find(", «codigo», ") != std::string::npos &&
                     l.find(
                         ": la carga horaria no tiene esa asignatura para ese grupo en el "
                         "curso ") != std::string::npos;
            });
        EXPECT_EQ(corto.horasDelCodigo + deOtroCurso, SesionesDe(caso.primero, "1001") +
                                                          SesionesDe(caso.segundo, "1001") +
                                                          SesionesDe(caso.segundo, "1003"));
        EXPECT_EQ(std::count_if(corto.informe.begin(), corto.informe.end(),
                                [](const std::string& l) {
                                  return l.starts_with("Grupo «codigo» (") &&
                                         l.find(": está dos veces en el documento") !=
                                             std::string::npos;
                                }),
                  1);
      }
      for (const std::string& largo : caso.largos) {
        SCOPED_TRACE(largo);
        const Huella h =
            caso.dosCodigos
                ? IdaYVuelta({{caso.primero, largo},
                              {caso.segundo, largo.substr(0, largo.size() - 1) + "B"}},
                             largo, largo.substr(0, largo.size() - 1) + "B", quitar)
                : IdaYVuelta({{caso.primero, largo}, {caso.segundo, largo}}, largo, "", quitar);
        EXPECT_EQ(h.grupost, corto.grupost);
        EXPECT_EQ(h.asigt, corto.asigt);
        EXPECT_EQ(h.horasDelCodigo, corto.horasDelCodigo);
        EXPECT_EQ(h.informe, corto.informe);
        EXPECT_EQ(h.sesiones, corto.sesiones);
      }
    }
  }
}

}  // namespace
}  // namespace velmora::testing
