// velmora-cli killed at random moments (seeded), and two velmora-cli runs
// started at once in one folder: the folder is always as before or as after
// one run, never a mix, and an undo puts back the run it names byte for byte.
//
// VELMORA_CRASH_MUERTES and VELMORA_CRASH_RONDAS make them longer (`make
// crash`); VELMORA_CRASH_SEMILLA changes the seed.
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
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "faults/fault_support.h"
#include "faults/muerte_support.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;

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
