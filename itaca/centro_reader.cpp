#include "itaca/centro_reader.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "formats/text/text.h"
#include "formats/xml/xml_stream.h"
#include "itaca/stand_in_codes.h"

namespace velmora {
namespace {

constexpr std::string_view kRoot = "centro";

// The container and element names of a collection's path
// (/centro/<container>/<element>).
constexpr std::string_view Container(std::string_view path) {
  // Drops "/centro/" (the root name plus two slashes), so "/centro/docentes/docente" gives
  // "docentes".
  path.remove_prefix(kRoot.size() + 2);
  return path.substr(0, path.find('/'));
}
constexpr std::string_view ElementName(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

[[noreturn]] void ThrowWrongRoot(const std::string& fileText, std::string_view rootName) {
  throw Error("El archivo «" + fileText + "» no es un documento de ITACA: su elemento raíz es «" +
              std::string(rootName) + "» y debería ser «" + std::string(kRoot) + "»");
}

class CentroReader final : public XmlHandler {
 public:
  using Attributes = std::span<const XmlAttribute>;

  explicit CentroReader(Centro& centro) : c_(centro) {}

  const std::string& RootName() const { return rootName_; }

  void StartElement(std::string_view name, Attributes attributes) override {
    // The switch reads the depth before the increment: 0 is the root, 1 a container, 2 an element.
    // EndElement undoes the increment, so anything deeper falls to default and is ignored.
    switch (depth_++) {
      case 0:
        rootName_ = name;
        if (rootName_ == kRoot) Fill(c_.centro, attributes);
        return;
      case 1:
        // An unknown container, or any container under a root other than centro, sets null so its
        // children are skipped; the two counters count every container of those names.
        collection_ = rootName_ == kRoot ? FindCollection(name) : nullptr;
        if (name == "horarios_grupo") ++c_.horariosGrupoContainers;
        if (name == "horarios_ocupaciones") ++c_.horariosOcupacionesContainers;
        return;
      case 2:
        if (collection_ != nullptr && name == collection_->element)
          (this->*collection_->add)(attributes);
        return;
      default:
        return;
    }
  }

  void EndElement() override { --depth_; }

  // Everything read so far goes; the file's name and fingerprint stay.
  void Restart() override {
    // A fresh Centro replaces all contents, keeping only what ReadCentro set before parsing; the
    // reader's own state resets too, so the next element is taken as the root.
    Centro fresh;
    fresh.file = std::move(c_.file);
    fresh.fileText = std::move(c_.fileText);
    fresh.fingerprint = c_.fingerprint;
    c_ = std::move(fresh);
    depth_ = 0;
    rootName_.clear();
    collection_ = nullptr;
  }

 private:
  struct Collection {
    std::string_view container, element;
    void (CentroReader::*add)(Attributes);
  };

  template <typename E, std::vector<E> Centro::*kMember>
  void Add(Attributes attributes) {
    std::vector<E>& elements = c_.*kMember;
    E& element = elements.emplace_back();
    // The position is the element's place in its vector: the third docente gets 2, and Where names
    // it docente[3].
    element.position = static_cast<std::uint32_t>(elements.size() - 1);
    Fill(element, attributes);
  }

  template <typename E, std::vector<E> Centro::*kMember>
  static Collection Of() {
    return {Container(E::kPath), ElementName(E::kPath), &CentroReader::Add<E, kMember>};
  }

  static const Collection* FindCollection(std::string_view name);

  // Each attribute the element type declares takes its value; the others
  // are not kept.
  // The values arrive as UTF-8 and are kept as CP1252 text; a code that
  // CP1252 cannot hold is kept as its stand-in.
  template <typename E>
  void Fill(E& element, Attributes attributes) {
    // Attributes the type does not declare are skipped. Those the element lacks keep a default
    // ItacaValue, so Has tells them from empty ones. A repeated name keeps its last value.
    static constexpr auto kAttributes = E::Attributes();
    for (const XmlAttribute& a : attributes) {
      for (const auto& attribute : kAttributes) {
        if (a.name == attribute.name) {
          element.*attribute.member = Value<E>(a.name, a.value);
          break;
        }
      }
    }
  }

  template <typename E>
  ItacaValue Value(std::string_view name, std::string_view utf8) {
    // ASCII text is the same bytes in CP1252, so it is kept unchanged.
    const bool ascii =
        std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) return c_.Keep(utf8);
    if (!std::is_same_v<E, CentroRaiz> && IsCode(name) && LacksCp1252(utf8)) {
      // The code as the steps read it, without its blanks, has the stand-in.
      const std::size_t desde = utf8.find_first_not_of(' ');
      const std::size_t hasta = utf8.find_last_not_of(' ') + 1;
      const std::string_view codigo = utf8.substr(desde, hasta - desde);
      std::string sustituto = StandInCode(codigo);
      c_.originales.try_emplace(sustituto, codigo);
      return c_.Keep(std::string(desde, ' ') + sustituto + std::string(utf8.size() - hasta, ' '));
    }
    return c_.Keep(Utf8ToCp1252(utf8));
  }

  // The attributes that hold a code of the school, or refer to one.
  static bool IsCode(std::string_view name) {
    // Matched by exact name, whatever the element type.
    static constexpr std::string_view kCodes[] = {
        "documento", "codigo", "padre",     "ensenanza", "grupo",      "curso",    "contenido",
        "docente",   "aula",   "plantilla", "ocupacion", "tutor_ppal", "tutor_sec"};
    return std::find(std::begin(kCodes), std::end(kCodes), name) != std::end(kCodes);
  }

  Centro& c_;
  std::size_t depth_ = 0;
  std::string rootName_;
  const Collection* collection_ = nullptr;
};

// The table is built on the first call. Each container name maps to one entry, so the elements of
// repeated containers with that name all go to one vector, in document order.
const CentroReader::Collection* CentroReader::FindCollection(std::string_view name) {
  static const Collection kCollections[] = {
      Of<Docente, &Centro::docentes>(),
      Of<Curso, &Centro::cursos>(),
      Of<Ensenanza, &Centro::ensenanzas>(),
      Of<CursoGrupo, &Centro::cursos_grupo>(),
      Of<Grupo, &Centro::grupos>(),
      Of<Contenido, &Centro::contenidos>(),
      Of<Ocupacion, &Centro::ocupaciones>(),
      Of<Aula, &Centro::aulas>(),
      Of<PlantillaHorario, &Centro::plantillas_horario>(),
      Of<SesionHorario, &Centro::sesiones_horario>(),
      Of<HorarioGrupo, &Centro::horarios_grupo>(),
      Of<HorarioOcupacion, &Centro::horarios_ocupaciones>(),
  };
  for (const Collection& c : kCollections)
    if (c.container == name) return &c;
  return nullptr;
}

}  // namespace

Centro ReadCentro(const std::filesystem::path& file) {
  Centro centro;
  centro.file = file;
  centro.fileText = PathText(file);
  std::error_code ec;
  // With an error_code, exists gives false on failure, so a path that cannot be checked is
  // reported as missing.
  if (!std::filesystem::exists(file, ec))
    throw Error("No existe el archivo «" + centro.fileText + "»");
  if (std::filesystem::is_directory(file, ec)) {
    throw Error("«" + centro.fileText + "» es una carpeta, no un documento de ITACA");
  }
  CentroReader reader(centro);
  Fingerprint fingerprint;
  // The fingerprint is taken over the bytes as read, before any decoding.
  const ByteBuffer bytes = ReadFileBuffer(file, &fingerprint);
  centro.fingerprint = fingerprint.Value();
  centro.prolog = ParseXmlBytes(bytes.view(), centro.fileText, reader, XmlValueText::Utf8);
  // The root is checked once parsing is done; a document with no element has an empty root name
  // and fails here too.
  if (reader.RootName() != kRoot) ThrowWrongRoot(centro.fileText, reader.RootName());
  return centro;
}

}  // namespace velmora
