/*
 * Builds the velmora-cli(1) manual page as roff text. ManPage walks AllCommands twice: once for
 * the synopsis, and once for a section per command with its summary, description and options, all
 * from the command's Declaration. After each command's own options it adds the shared kHelpOption.
 * Every text taken from a declaration or from the version goes through RoffText, directly or
 * through OptionHeading and Lines.
 */
#include "cli/man_page.h"

#include "cli/command.h"

namespace velmora::cli {
namespace {

// An option's name and placeholder as the page sets them: the name in bold,
// the placeholder in italics.
std::string OptionHeading(const Option& option) {
  // \fB and \fI switch to bold and italics, and \fR goes back to roman. For example, an option
  // "--xtemp" with the placeholder "DIR" becomes \fB\-\-xtemp\fR \fIDIR\fR.
  std::string heading = "\\fB" + RoffText(option.name) + "\\fR";
  if (!option.value.empty()) heading += " \\fI" + RoffText(option.value) + "\\fR";
  return heading;
}

// Each help line is escaped on its own and ends with a newline, so each starts a fresh roff input
// line and RoffText's line-start check applies to it.
std::string Lines(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) text += RoffText(line) + "\n";
  return text;
}

}  // namespace

std::string RoffText(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    // The \& goes before the character, which is still written. For example, "a\n.b" becomes
    // "a\n\&.b", so roff does not take ".b" as a request.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    // The flag starts true, so the text's first character is checked too. After that, only a
    // character that follows a newline counts as a line start.
    lineStart = c == '\n';
  }
  return out;
}

std::string ManPage(std::string_view version) {
  std::string page;
  page += ".\\\" Made by velmora-cli-man from the declarations of velmora-cli's commands.\n";
  // The .TH fields are the title, section 1, an empty date, the version footer and the manual's
  // name.
  page += ".TH VELMORA\\-CLI 1 \"\" \"Velmora " + RoffText(version) + "\" \"Velmora\"\n";
  // File names and codes are not cut at a line's end.
  page += ".nh\n";
  page += ".SH NOMBRE\n";
  page += "velmora\\-cli \\- convierte los horarios entre ITACA y Tabulix\n";
  page += ".SH SINOPSIS\n";
  for (const auto& c : AllCommands()) {
    page += ".B velmora\\-cli\n";
    // " [opciones]" is added only when the command declares options of its own. The --help option
    // is not counted.
    page += RoffText(c->Synopsis()) + (c->Declared().options.empty() ? "\n" : " [opciones]\n");
    page += ".br\n";
  }
  page += ".B velmora\\-cli\n";
  page += "ORDEN \\-\\-help\n";
  page += ".SH DESCRIPCIÓN\n";
  page +=
      "\\fBvelmora\\-cli\\fR hace desde la línea de órdenes las dos conversiones del "
      "programa de escritorio \\fBvelmora\\fR: de un documento de ITACA a las tablas de "
      "Tabulix, y de la solución de Tabulix al documento de ITACA. Cada pregunta que haría "
      "una ventana tiene aquí su opción. Los mensajes salen en castellano; los errores, "
      "por la salida de errores.\n";
  page += ".SH ÓRDENES\n";
  for (const auto& c : AllCommands()) {
    const Command::Declaration& d = c->Declared();
    page += ".SS \"" + RoffText(c->Synopsis()) + "\"\n";
    page += RoffText(d.summary) + "\n.PP\n" + RoffText(d.description);
    for (const Option& o : d.options) {
      page += ".TP\n" + OptionHeading(o) + "\n" + Lines(o.help);
    }
    // Listed last for every command, even one with no options.
    page += ".TP\n" + OptionHeading(kHelpOption) + "\n" + Lines(kHelpOption.help);
  }
  page += ".SH ENTORNO\n";
  page += ".TP\n\\fBVELMORA_XTEMP\\fR\n";
  page += "Carpeta de trabajo de Tabulix cuando no se da \\fB\\-\\-xtemp\\fR.\n";
  page += ".TP\n\\fBWINEPREFIX\\fR\n";
  page +=
      "Sin las dos anteriores, la carpeta de trabajo es "
      "\\fI$WINEPREFIX/drive_c/XTEMP\\fR (o \\fI~/.wine/drive_c/XTEMP\\fR).\n";
  page += ".SH ESTADO DE SALIDA\n";
  page += ".TP\n0\nLa orden terminó bien.\n";
  page += ".TP\n1\nLa orden no se pudo hacer; el error dice por qué.\n";
  page += ".TP\n2\nLa línea de órdenes está mal; se muestra el uso de la orden.\n";
  page += ".SH VÉASE TAMBIÉN\n";
  page += "\\fBvelmora\\fR(1)\n";
  return page;
}

}  // namespace velmora::cli
