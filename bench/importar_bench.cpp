// The whole Tabulix to ITACA run (BImportarClick) on synthetic schools, beside
// its floor: pugixml's parse of the same source document plus the reading of
// SOLUC with our table engine, with nothing else on top.
//
// Each scale is prepared once, outside the timing: the synthetic school, the
// ITACA to Tabulix run on it, and a stand-in SOLUC (tools/lib).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "bench/bench_request.h"
#include "formats/dbf/dbf_table.h"
#include "itaca/centro_reader.h"
#include "run/run_request.h"
#include "run/templates.h"
#include "run/unattended_dialogs.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"
#include "tools/lib/stand_in_solution.h"
#include "tools/lib/synthetic_school.h"

namespace {

// A school of one scale, converted to Tabulix and "solved" by the stand-in.
struct Prepared {
  std::filesystem::path folder;
  std::filesystem::path xml;
  std::filesystem::path xtemp;
  velmora::TemplateChoice importar;  // the chooser's answer in the Tabulix to ITACA mode
  std::size_t solucRows = 0;

  ~Prepared() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

const Prepared& AtScale(int scale) {
  static std::map<int, std::unique_ptr<Prepared>> preparados;
  auto& p = preparados[scale];
  if (p) return *p;
  p = std::make_unique<Prepared>();
  std::random_device rd;
  do {
    p->folder = std::filesystem::temp_directory_path() /
                ("velmora-bench-importar-" + std::to_string(rd()) + std::to_string(rd()));
  } while (!std::filesystem::create_directory(p->folder));
  p->xml = p->folder / "centro.xml";
  p->xtemp = p->folder / "XTEMP";
  std::filesystem::create_directory(p->xtemp);
  velmora::tools::WriteSyntheticSchool(p->xml, {.seed = 1, .scale = scale});

  const velmora::Centro doc = velmora::ReadCentro(p->xml);
  const velmora::TemplateChoice exportar = velmora::RunTemplateChooser(
      doc, std::nullopt, velmora::kValencia, velmora::kTagItacaToTabulix);
  velmora::UnattendedDialogs dialogs(exportar);
  velmora::ConvertToTabulix(velmora::bench::BenchRequest(p->xml, p->xtemp), dialogs);
  p->solucRows = velmora::tools::WriteStandInSolution(p->xtemp, 1).rows;
  p->importar = velmora::RunTemplateChooser(doc, exportar.codigo, velmora::kValencia,
                                            velmora::kTagTabulixToItaca);
  return *p;
}

long RowsOf(const velmora::Report& report, const std::string& table) {
  for (const auto& [name, n] : report.rows) {
    if (name == table) return n;
  }
  return 0;
}

void BM_Importar(benchmark::State& state) {
  const Prepared& p = AtScale(static_cast<int>(state.range(0)));
  velmora::UnattendedDialogs dialogs(p.importar);
  const velmora::RunRequest request = velmora::bench::BenchRequest(p.xml, p.xtemp);
  long sessions = 0;
  for (auto _ : state) {
    const velmora::RunOutcome run = velmora::ConvertToItaca(request, dialogs);
    if (run.end != velmora::RunEnd::Finished) {
      state.SkipWithError("the run did not finish");
      break;
    }
    sessions = RowsOf(run.report, "horarios_grupo") + RowsOf(run.report, "horarios_ocupaciones");
  }
  // Sessions written, teaching and duty: sessions/s, and the time per
  // session is its inverse.
  state.counters["sessions"] = benchmark::Counter(static_cast<double>(sessions),
                                                  benchmark::Counter::kIsIterationInvariantRate);
  state.counters["solucRows"] = static_cast<double>(p.solucRows);
}

// The floor: the source read and parsed by pugixml alone (the same flags as
// the document service), and every row of SOLUC read with the fields the
// passes read.
void BM_ImportarFloor(benchmark::State& state) {
  const Prepared& p = AtScale(static_cast<int>(state.range(0)));
  const auto soluc = velmora::TableFile(p.xtemp, "SOLUC");
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(p.xml.c_str(), pugi::parse_full, pugi::encoding_auto)) {
      state.SkipWithError("the source does not parse");
      break;
    }
    benchmark::DoNotOptimize(doc.first_child().internal_object());

    velmora::Table table(soluc, velmora::OpenMode::Shared);
    long long sum = 0;
    for (table.First(); !table.Eof(); table.Next()) {
      sum += static_cast<long long>(table.AsString("ASIG").size() + table.AsString("TAREA").size() +
                                    table.AsString("CODGRUPO").size() +
                                    table.AsString("PROF").size() + table.AsString("AULA").size());
      sum += table.AsInteger("DIA") + static_cast<long long>(table.AsFloat("HORA"));
    }
    table.Close();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["solucRows"] = static_cast<double>(p.solucRows);
}

BENCHMARK(BM_ImportarFloor)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Importar)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
