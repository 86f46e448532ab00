// A run killed at any instant comes back as exactly before or exactly after.
//
// Each run (the way to Tabulix, the way back, and undo) is killed in turn at
// every point where it changes a folder (before and after each write,
// rename and removal of a table, the result, the journal and the undo
// record: fault_point.h), in a child process. The next holder of the run
// lock must then leave every file of the school, the undo record included,
// byte for byte as before the run or as after it, say which, and an undo
// must then put back the run it names byte for byte. velmora-cli itself is
// killed the same way at random moments (seeded), and two velmora-cli runs
// started at once in one folder must leave it as one of them left it.
//
// VELMORA_CRASH_MUERTES and VELMORA_CRASH_RONDAS make the random part longer
// (`make crash`); VELMORA_CRASH_SEMILLA changes its seed.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "faults/fault_support.h"
#include "formats/error.h"
#include "formats/files/fault_point.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"
#include "tabulix/undo.h"
#include "to_itaca/importar.h"
#include "to_tabulix/exportar.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;
using Arbol = std::map<std::string, std::string>;  // path under the root -> bytes

// Every file under `raiz`, hidden ones and the undo record's included. The
// journal names the result by its whole path, which is the root's own.
Arbol Foto(const fs::path& raiz) {
  Arbol arbol;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    if (!e.is_regular_file()) continue;
    std::string bytes = ReadWholeFile(e.path());
    if (e.path().filename() == "lista" || e.path().filename() == "confirmada") {
      for (std::size_t at; (at = bytes.find(raiz.string())) != std::string::npos;)
        bytes.replace(at, raiz.string().size(), "<raiz>");
    }
    arbol[fs::relative(e.path(), raiz).generic_string()] = bytes;
  }
  return arbol;
}

// A copy of a school's root, its undo record pointing at the copy's files.
void Copiar(const fs::path& de, const fs::path& a) {
  fs::copy(de, a, fs::copy_options::recursive);
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (e.path().filename() != "lista" && e.path().filename() != "confirmada") continue;
    std::string bytes = ReadWholeFile(e.path());
    for (std::size_t at; (at = bytes.find(de.string())) != std::string::npos;)
      bytes.replace(at, de.string().size(), a.string());
    WriteWholeFile(e.path(), bytes);
  }
}

// The file names that differ between two trees, for a failure's message.
std::string Diferencias(const Arbol& a, const Arbol& b) {
  std::string lista;
  for (const auto& [nombre, bytes] : a)
    if (!b.contains(nombre) || b.at(nombre) != bytes) lista += " " + nombre;
  for (const auto& [nombre, bytes] : b)
    if (!a.contains(nombre)) lista += " +" + nombre;
  return lista;
}

int contados = 0;
int matarEn = 0;
void Contar(const char*) {
  ++contados;
}
void Matar(const char*) {
  if (++contados == matarEn) ::kill(::getpid(), SIGKILL);
}

constexpr std::time_t kAntes = 1700000000;
constexpr std::time_t kAhora = 1750000000;

RunState EstadoEn(const fs::path& raiz, std::time_t ahora) {
  RunState state;
  state.xtemp = raiz / "XTEMP";
  state.clock = [ahora] { return ahora; };
  return state;
}

void ExportarEn(const fs::path& raiz, const char* documento, const char* plantilla,
                std::time_t ahora) {
  RunState state = EstadoEn(raiz, ahora);
  FakeDialogs dialogos;
  Preparar(dialogos, raiz / documento, plantilla);
  BExportarClick(state, dialogos);
}

void ImportarEn(const fs::path& raiz, const std::string& curso, std::time_t ahora) {
  RunState state = EstadoEn(raiz, ahora);
  FakeDialogs dialogos;
  Preparar(dialogos, raiz / "ies.xml", "VES");
  if (!curso.empty()) dialogos.years.push_back(curso);
  BImportarClick(state, dialogos);
}

// A run to kill, over a school whose last run (an import) left its undo record.
struct Escenario {
  const char* nombre;
  std::function<void(const fs::path&)> antes;  // what ran before it, beyond the import
  std::function<void(const fs::path&)> correr;
};

void PrintTo(const Escenario& e, std::ostream* os) {
  *os << e.nombre;
}

const Escenario kEscenarios[] = {
    {"exportar", [](const fs::path&) {},
     [](const fs::path& r) { ExportarEn(r, "otro.xml", "MAT", kAhora); }},
    {"importar", [](const fs::path&) {}, [](const fs::path& r) { ImportarEn(r, "2030", kAhora); }},
    {"deshacer", [](const fs::path& r) { ExportarEn(r, "otro.xml", "MAT", kAhora); },
     [](const fs::path& r) { DeshacerUltima(r / "XTEMP"); }},
};

// The folder as the next run leaves it, and what that run said.
struct Reparado {
  Reparacion::Tipo tipo;
  Arbol arbol;
};

Reparado Reparar(const fs::path& raiz) {
  Reparacion::Tipo tipo;
  {
    const RunLock cerrojo(raiz / "XTEMP");
    tipo = cerrojo.Reparado().tipo;
  }
  return {tipo, Foto(raiz)};
}

// The states each kill is checked against, made once per scenario.
struct Referencia {
  CarpetaTemporal carpeta{"velmora-muerte"};
  fs::path antes, despues;
  Arbol fotoAntes, fotoDespues;
  Arbol deshechoAntes, deshechoDespues;  // after an undo from either
  int puntos = 0;
};

Arbol Deshecho(const fs::path& de, const fs::path& a) {
  Copiar(de, a);
  DeshacerUltima(a / "XTEMP");
  return Foto(a);
}

// Runs `correr` in a child process killed at its `punto`-th point; whether
// it died there.
bool MuereEn(int punto, const std::function<void()>& correr) {
  const Final final = EnHijo(
      [punto] {
        contados = 0;
        matarEn = punto;
        fault::SetHook(Matar);
      },
      correr);
  return !final.terminado;
}

class MuerteEnCadaPunto : public ::testing::TestWithParam<Escenario> {};

TEST_P(MuerteEnCadaPunto, LaSiguienteConversionDejaAntesODespuesYDeshacerDevuelve) {
  const Escenario& e = GetParam();
  Escuela escuela;
  Referencia ref;
  ref.antes = ref.carpeta.Path() / "antes";
  ref.despues = ref.carpeta.Path() / "despues";
  Copiar(escuela.Raiz(), ref.antes);
  ImportarEn(ref.antes, "", kAntes);
  e.antes(ref.antes);
  ref.fotoAntes = Foto(ref.antes);
  Copiar(ref.antes, ref.despues);
  fault::SetHook(Contar);
  contados = 0;
  e.correr(ref.despues);
  fault::SetHook(nullptr);
  ref.puntos = contados;
  ref.fotoDespues = Foto(ref.despues);
  ASSERT_NE(ref.fotoAntes, ref.fotoDespues);
  ref.deshechoAntes = Deshecho(ref.antes, ref.carpeta.Path() / "deshecho-antes");
  ref.deshechoDespues = Deshecho(ref.despues, ref.carpeta.Path() / "deshecho-despues");
  ASSERT_GT(ref.puntos, 10);
  RecordProperty("puntos", ref.puntos);

  int antes = 0, despues = 0, muertes = 0;
  for (int k = 1; k <= ref.puntos; ++k) {
    SCOPED_TRACE(std::string(e.nombre) + ", muerta en el punto " + std::to_string(k) + " de " +
                 std::to_string(ref.puntos));
    const fs::path caso = ref.carpeta.Path() / ("caso" + std::to_string(k));
    Copiar(ref.antes, caso);
    ASSERT_TRUE(MuereEn(k, [&] { e.correr(caso); })) << "no murió";
    ++muertes;
    // The mend itself may be killed too (at a point of its own, when it has
    // that many): the one after it finishes the job.
    muertes += MuereEn(1 + (k * 5) % 7, [&] { Reparar(caso); });
    const Reparado r = Reparar(caso);
    const bool esAntes = r.arbol == ref.fotoAntes;
    const bool esDespues = r.arbol == ref.fotoDespues;
    ASSERT_TRUE(esAntes || esDespues)
        << "ni antes (" << Diferencias(r.arbol, ref.fotoAntes) << ") ni después ("
        << Diferencias(r.arbol, ref.fotoDespues) << ")";
    // The report says which.
    if (r.tipo == Reparacion::Tipo::kAntes) {
      EXPECT_TRUE(esAntes);
    }
    if (r.tipo == Reparacion::Tipo::kDespues || r.tipo == Reparacion::Tipo::kDeshacerTerminado) {
      EXPECT_TRUE(esDespues);
    }
    (esAntes ? antes : despues)++;
    // So may the undo: the next one finishes it.
    muertes += MuereEn(1 + (k * 3) % 11, [&] { DeshacerUltima(caso / "XTEMP"); });
    DeshacerUltima(caso / "XTEMP");
    EXPECT_EQ(Foto(caso), esAntes ? ref.deshechoAntes : ref.deshechoDespues)
        << Diferencias(Foto(caso), esAntes ? ref.deshechoAntes : ref.deshechoDespues);
    fs::remove_all(caso);
  }
  RecordProperty("muertes", muertes);
  std::printf("%s: %d puntos, %d muertes, %d antes, %d después\n", e.nombre, ref.puntos, muertes,
              antes, despues);
  // Both ends are reached: the kills fall on both sides of the commit.
  EXPECT_GT(antes, 0);
  EXPECT_GT(despues, 0);
}

INSTANTIATE_TEST_SUITE_P(Conversiones, MuerteEnCadaPunto, ::testing::ValuesIn(kEscenarios),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- velmora-cli, killed at random and run two at a time ---------------------

int Entorno(const char* nombre, int porDefecto) {
  const char* v = std::getenv(nombre);
  return v && *v ? std::atoi(v) : porDefecto;
}

// velmora-cli started with `args`; its standard error goes to `errores`.
struct Proceso {
  pid_t pid = -1;
  int errores = -1;
};

Proceso Lanzar(const std::vector<std::string>& args) {
  int tubo[2];
  if (::pipe(tubo) != 0) throw std::runtime_error("pipe");
  Proceso p;
  p.pid = ::fork();
  if (p.pid == 0) {
    ::close(tubo[0]);
    ::dup2(tubo[1], 2);
    const int nulo = ::open("/dev/null", O_WRONLY);
    ::dup2(nulo, 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(VELMORA_CLI));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VELMORA_CLI, argv.data());
    ::_exit(127);
  }
  ::close(tubo[1]);
  p.errores = tubo[0];
  return p;
}

// Waits for the process; its exit status (-signal when killed) and error text.
std::pair<int, std::string> Esperar(Proceso& p) {
  std::string texto;
  char buf[512];
  for (ssize_t n; (n = ::read(p.errores, buf, sizeof buf)) > 0;) texto.append(buf, n);
  ::close(p.errores);
  int status = 0;
  ::waitpid(p.pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), texto};
}

std::vector<std::string> CliExportar(const fs::path& raiz, const char* doc, const char* plantilla) {
  return {"exportar",    "--xtemp", (raiz / "XTEMP").string(),
          "--plantilla", plantilla, (raiz / doc).string()};
}
std::vector<std::string> CliImportar(const fs::path& raiz, const char* curso) {
  return {"importar", "--xtemp", (raiz / "XTEMP").string(),  "--plantilla", "VES",
          "--curso",  curso,     (raiz / "ies.xml").string()};
}
std::vector<std::string> CliDeshacer(const fs::path& raiz) {
  return {"deshacer", "--xtemp", (raiz / "XTEMP").string()};
}

int Correr(const std::vector<std::string>& args) {
  Proceso p = Lanzar(args);
  return Esperar(p).first;
}

// The files a user sees: all but the undo record, which holds the run's time.
Arbol Visibles(Arbol a) {
  std::erase_if(a, [](const auto& f) { return f.first.find("/.velmora-") != std::string::npos; });
  return a;
}

// velmora-cli writes the time of the run into VELMORA.DBF and the result:
// two trees are the same run's when they differ only in the bytes where two
// runs a second apart differ (`hora`), widened to the digits around them.
using Mascara = std::map<std::string, std::vector<bool>>;
Mascara MascaraDeHora(const Arbol& a, const Arbol& b) {
  Mascara m;
  for (const auto& [nombre, bytes] : a) {
    const std::string& otro = b.at(nombre);
    if (otro == bytes || otro.size() != bytes.size()) continue;
    std::vector<bool> hora(bytes.size(), false);
    auto cifra = [&](std::size_t i) {
      return std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ':' ||
             bytes[i] == '/';
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == otro[i] || hora[i]) continue;
      std::size_t desde = i, hasta = i;
      while (desde > 0 && cifra(desde - 1)) --desde;
      while (hasta + 1 < bytes.size() && cifra(hasta + 1)) ++hasta;
      for (std::size_t j = desde; j <= hasta; ++j) hora[j] = true;
    }
    m[nombre] = std::move(hora);
  }
  return m;
}
bool MismaConversion(const Arbol& a, const Arbol& b, const Mascara& m) {
  if (a.size() != b.size()) return false;
  for (const auto& [nombre, bytes] : a) {
    const auto otro = b.find(nombre);
    if (otro == b.end() || otro->second.size() != bytes.size()) return false;
    const auto hora = m.find(nombre);
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] != otro->second[i] && (hora == m.end() || !hora->second[i])) return false;
  }
  return true;
}

// A school with an earlier import (and its undo record), as velmora-cli runs it.
struct EscuelaCli {
  Escuela escuela;
  CarpetaTemporal carpeta{"velmora-cli-muerte"};
  fs::path antes = carpeta.Path() / "antes";
  EscuelaCli() {
    Copiar(escuela.Raiz(), antes);
    EXPECT_EQ(Correr(CliImportar(antes, "2029")), 0);
  }
  // The visible files after the runs, one after the other, on a copy of `antes`.
  Arbol Tras(const std::string& nombre, const std::vector<std::vector<std::string>>& corridas) {
    const fs::path r = carpeta.Path() / nombre;
    Copiar(antes, r);
    for (const auto& args : corridas) {
      std::vector<std::string> enR = args;
      for (std::string& a : enR)
        if (a.rfind(antes.string(), 0) == 0) a.replace(0, antes.string().size(), r.string());
      // A run that stops in turn leaves the folder as it found it.
      Correr(enR);
    }
    return Visibles(Foto(r));
  }
};

TEST(MuerteDeVelmoraCli, CadaMuerteAlAzarQuedaAntesODespuesYDeshacerDevuelve) {
  EscuelaCli e;
  const Arbol antes = Visibles(Foto(e.antes));
  struct Corrida {
    const char* nombre;
    std::vector<std::string> args;  // over e.antes
  };
  const Corrida corridas[] = {{"exportar", CliExportar(e.antes, "otro.xml", "MAT")},
                              {"importar", CliImportar(e.antes, "2030")}};
  std::mt19937 azar(static_cast<unsigned>(Entorno("VELMORA_CRASH_SEMILLA", 20261213)));
  const int muertes = Entorno("VELMORA_CRASH_MUERTES", 30);
  for (const Corrida& c : corridas) {
    // Two whole runs a second apart: what differs between them is the time.
    const auto t0 = std::chrono::steady_clock::now();
    const Arbol despues = e.Tras(std::string(c.nombre) + "-1", {c.args});
    const auto duracion = std::chrono::steady_clock::now() - t0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const Mascara hora = MascaraDeHora(despues, e.Tras(std::string(c.nombre) + "-2", {c.args}));
    const Arbol deshechoAntes = e.Tras(std::string(c.nombre) + "-d", {CliDeshacer(e.antes)});
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(duracion).count();
    int vistos[2] = {0, 0};
    for (int i = 0; i < muertes; ++i) {
      const fs::path caso = e.carpeta.Path() / "caso";
      fs::remove_all(caso);
      Copiar(e.antes, caso);
      std::vector<std::string> args = c.args;
      for (std::string& a : args)
        if (a.rfind(e.antes.string(), 0) == 0) a.replace(0, e.antes.string().size(), caso.string());
      const long espera = std::uniform_int_distribution<long>(0, micros * 6 / 5)(azar);
      SCOPED_TRACE(std::string(c.nombre) + ", muerta a los " + std::to_string(espera) + " µs");
      Proceso p = Lanzar(args);
      std::this_thread::sleep_for(std::chrono::microseconds(espera));
      ::kill(p.pid, SIGKILL);
      Esperar(p);
      const Arbol r = Visibles(Reparar(caso).arbol);
      const bool esAntes = r == antes;
      const bool esDespues = MismaConversion(r, despues, hora);
      ASSERT_TRUE(esAntes || esDespues) << "ni antes (" << Diferencias(r, antes) << ") ni después ("
                                        << Diferencias(r, despues) << ")";
      ++vistos[esAntes ? 0 : 1];
      ASSERT_EQ(Correr(CliDeshacer(caso)), 0);
      EXPECT_EQ(Visibles(Foto(caso)), esAntes ? deshechoAntes : antes);
    }
    RecordProperty(std::string(c.nombre) + "_antes", vistos[0]);
    RecordProperty(std::string(c.nombre) + "_despues", vistos[1]);
    std::printf("velmora-cli %s: %d muertes al azar, %d antes, %d después\n", c.nombre, muertes,
                vistos[0], vistos[1]);
  }
}

// Two runs started at once in one folder: one of them waits for nothing and
// stops with the message, or they ran one after the other; the folder is
// always as one run, or the two in turn, left it.
TEST(DosConversionesALaVez, LaCarpetaQuedaComoLaDejoUnaSola) {
  EscuelaCli e;
  struct Pareja {
    const char* nombre;
    std::vector<std::string> a, b;  // over e.antes
  };
  const Pareja parejas[] = {
      {"exportar y exportar", CliExportar(e.antes, "otro.xml", "MAT"),
       CliExportar(e.antes, "ies.xml", "VES")},
      {"importar e importar", CliImportar(e.antes, "2030"), CliImportar(e.antes, "2031")},
      {"exportar e importar", CliExportar(e.antes, "ies.xml", "VES"), CliImportar(e.antes, "2030")},
      {"exportar y deshacer", CliExportar(e.antes, "otro.xml", "MAT"), CliDeshacer(e.antes)},
  };
  const int rondas = Entorno("VELMORA_CRASH_RONDAS", 6);
  for (const Pareja& p : parejas) {
    SCOPED_TRACE(p.nombre);
    const std::string n = p.nombre;
    // Every order the two may take; the time is masked as above.
    std::vector<Arbol> posibles = {e.Tras(n + "a", {p.a}), e.Tras(n + "b", {p.b}),
                                   e.Tras(n + "ab", {p.a, p.b}), e.Tras(n + "ba", {p.b, p.a})};
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const Mascara hora = MascaraDeHora(posibles[0], e.Tras(n + "a2", {p.a}));
    Mascara horaB = MascaraDeHora(posibles[1], e.Tras(n + "b2", {p.b}));
    Mascara mascara = hora;
    for (auto& [nombre, m] : horaB) {
      auto& junta = mascara[nombre];
      if (junta.size() != m.size()) junta = m;
      for (std::size_t i = 0; i < m.size(); ++i) junta[i] = junta[i] || m[i];
    }
    int perdedores = 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
      const fs::path caso = e.carpeta.Path() / "caso";
      fs::remove_all(caso);
      Copiar(e.antes, caso);
      auto enCaso = [&](std::vector<std::string> args) {
        for (std::string& a : args)
          if (a.rfind(e.antes.string(), 0) == 0)
            a.replace(0, e.antes.string().size(), caso.string());
        return args;
      };
      Proceso pa = Lanzar(enCaso(p.a));
      Proceso pb = Lanzar(enCaso(p.b));
      const auto [codigoA, errorA] = Esperar(pa);
      const auto [codigoB, errorB] = Esperar(pb);
      for (const auto& [codigo, error] : {std::pair{codigoA, errorA}, std::pair{codigoB, errorB}}) {
        if (codigo == 0) continue;
        ++perdedores;
        EXPECT_THAT(error, ::testing::HasSubstr("Otra conversión de Velmora está trabajando en "
                                                "la carpeta «" +
                                                (caso / "XTEMP").string() + "»"));
      }
      EXPECT_TRUE(codigoA == 0 || codigoB == 0) << errorA << errorB;
      const Arbol r = Visibles(Foto(caso));
      bool una = false;
      for (const Arbol& posible : posibles) una = una || MismaConversion(r, posible, mascara);
      EXPECT_TRUE(una) << "mezcla de dos conversiones:" << Diferencias(r, posibles[0]);
    }
    RecordProperty(n + "_perdedores", perdedores);
    std::printf("%s: %d rondas, %d detenidas por la otra\n", p.nombre, rondas, perdedores);
  }
}

}  // namespace
}  // namespace velmora::testing::faults
