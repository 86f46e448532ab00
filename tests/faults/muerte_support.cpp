#include "faults/muerte_support.h"

#include <cctype>
#include <cstdlib>

#include "tabulix/run_lock.h"
#include "tests/support/ejecutar_programa.h"
#include "tests/support/file_contents.h"

namespace velmora::testing::faults {

namespace fs = std::filesystem;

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

std::string Diferencias(const Arbol& a, const Arbol& b) {
  std::string lista;
  for (const auto& [nombre, bytes] : a)
    if (!b.contains(nombre) || b.at(nombre) != bytes) lista += " " + nombre;
  for (const auto& [nombre, bytes] : b)
    if (!a.contains(nombre)) lista += " +" + nombre;
  return lista;
}

Reparado Reparar(const fs::path& raiz) {
  Reparacion::Tipo tipo;
  {
    const RunLock cerrojo(raiz / "XTEMP");
    tipo = cerrojo.Reparado().tipo;
  }
  return {tipo, Foto(raiz)};
}

int Entorno(const char* nombre, int porDefecto) {
  const char* v = std::getenv(nombre);
  return v && *v ? std::atoi(v) : porDefecto;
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

std::vector<std::string> Mover(std::vector<std::string> args, const fs::path& de,
                               const fs::path& a) {
  for (std::string& arg : args)
    if (arg.rfind(de.string(), 0) == 0) arg.replace(0, de.string().size(), a.string());
  return args;
}

int Correr(const std::vector<std::string>& args, const fs::path& carpeta) {
  return EjecutarPrograma(VELMORA_CLI, args, carpeta).estado;
}

Arbol Visibles(Arbol a) {
  std::erase_if(a, [](const auto& f) { return f.first.find("/.velmora-") != std::string::npos; });
  return a;
}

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

EscuelaCli::EscuelaCli() {
  Copiar(escuela.Raiz(), antes);
  EXPECT_EQ(Correr(CliImportar(antes, "2029"), carpeta.Path()), 0);
}

Arbol EscuelaCli::Tras(const std::string& nombre,
                       const std::vector<std::vector<std::string>>& corridas) {
  const fs::path r = carpeta.Path() / nombre;
  Copiar(antes, r);
  // A run that stops in turn leaves the folder as it found it.
  for (const auto& args : corridas) Correr(Mover(args, antes, r), carpeta.Path());
  return Visibles(Foto(r));
}

}  // namespace velmora::testing::faults
