// velmora-floor: the floor a whole velmora-cli run is measured against. As a
// process of its own it does the least any conversion of the document must
// do: reads the ITACA document, parses it with pugixml into its tree, visits
// every attribute once, and writes the files the run writes, the same bytes,
// each through a temporary file in the same folder and a rename, as durably
// as the run writes them: the tables are all renamed into place, then each
// is flushed to the disk, then their folder (as a run's table set commits
// them); a document is flushed to the disk, then renamed, then its folder's
// entry flushed too (as the result document is saved): through the very
// writers the runs use.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/dbf_files.h"
#include "formats/error.h"
#include "formats/files/atomic_write.h"
#include "formats/files/byte_buffer.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"

namespace {

namespace fs = std::filesystem;
using velmora::Error;

const char* const kUsage =
    "Uso: velmora-floor DOCUMENTO.xml [--table ORIGEN DESTINO]... [--document ORIGEN DESTINO]...\n"
    "\n"
    "Lee el documento, lo analiza con pugixml en su árbol y visita cada atributo;\n"
    "después escribe en cada DESTINO los bytes de su ORIGEN, por un archivo\n"
    "temporal en la misma carpeta y un cambio de nombre:\n"
    "\n"
    "  --table     volcadas al disco, con su carpeta, una vez escritas todas,\n"
    "              como se guardan las tablas\n"
    "  --document  volcado al disco, como se guarda el documento resultado\n";

struct Output {
  fs::path from;
  fs::path to;
  bool durable = false;
};

// The attributes of the whole tree, each visited once: their number, and a
// sum over their first characters that the compiler cannot leave uncomputed.
struct Visit {
  std::size_t attributes = 0;
  unsigned sum = 0;
};

Visit VisitAttributes(const pugi::xml_document& doc) {
  Visit visit;
  pugi::xml_node node = doc.first_child();
  while (node) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      ++visit.attributes;
      visit.sum +=
          static_cast<unsigned char>(a.name()[0]) + static_cast<unsigned char>(a.value()[0]);
    }
    // Depth first, without recursion: child, else next sibling, else the
    // next sibling of the nearest ancestor that has one.
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return visit;
}

// Through the writers the runs use themselves: the same temporary file, the
// same rename, the same flushes.
void Write(const Output& out) {
  const velmora::ByteBuffer bytes = velmora::ReadFileBuffer(out.from);
  velmora::WriteFileAtomically(
      out.to, bytes.view(),
      out.durable ? velmora::AtomicWriteOptions{} : velmora::dbf::TableWrite());
}

// The tables on the disk once all are written, each, then their folders, as
// TableSet::Commit leaves them.
void FlushTables(const std::vector<Output>& outputs) {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const Output& out : outputs) {
    if (out.durable) continue;
    if (!velmora::platform::FlushFile(out.to, ec))
      throw Error("no se pudo volcar «" + velmora::PathText(out.to) + "»");
    const fs::path folder = out.to.parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  for (const fs::path& folder : folders)
    if (!velmora::platform::FlushFolder(folder, ec))
      throw Error("no se pudo volcar «" + velmora::PathText(folder) + "»");
}

int UsageError(const std::string& what) {
  std::fprintf(stderr, "velmora-floor: %s\n\n%s", what.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path document;
  std::vector<Output> outputs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--table" || arg == "--document") {
      if (i + 2 >= argc) return UsageError("faltan ORIGEN y DESTINO tras " + std::string(arg));
      outputs.push_back({velmora::PathFromUtf8(argv[i + 1]), velmora::PathFromUtf8(argv[i + 2]),
                         arg == "--document"});
      i += 2;
    } else if (document.empty() && !arg.starts_with("-")) {
      document = velmora::PathFromUtf8(arg);
    } else {
      return UsageError("opción desconocida: " + std::string(arg));
    }
  }
  if (document.empty()) return UsageError("falta el documento");
  try {
    velmora::ByteBuffer xml = velmora::ReadFileBuffer(document);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
      throw Error("el documento «" + velmora::PathText(document) +
                  "» no es XML bien formado: " + parsed.description());
    }
    const Visit visit = VisitAttributes(doc);
    for (const Output& out : outputs) Write(out);
    FlushTables(outputs);
    std::printf("%zu atributos (%u), %zu archivos escritos\n", visit.attributes, visit.sum,
                outputs.size());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error: %s\n", e.what());
    return 1;
  }
}
