#pragma once
// The settings file that Tabulix keeps beside its program, as a run finds it:
// CR LF line ends, a value for Velmora in [Transformadores], and sections of
// Tabulix's own that a run must leave alone.
#include <string>

namespace velmora::testing {

inline const std::string kTabulixIni =
    "; Tabulix\r\n"
    "[General]\r\n"
    "Idioma=VAL\r\n"
    "\r\n"
    "[Transformadores]\r\n"
    "Ruta=C:\\ITACA\r\n"
    "Transformado=1\r\n"
    "\r\n"
    "[Ventanas]\r\n"
    "Ancho=800\r\n";

// The same file with "Transformado" set to `valor`, all else as it was.
inline std::string TabulixIniWith(const std::string& valor) {
  std::string ini = kTabulixIni;
  const std::string antes = "Transformado=1";
  ini.replace(ini.find(antes), antes.size(), "Transformado=" + valor);
  return ini;
}

}  // namespace velmora::testing
