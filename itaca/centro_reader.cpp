#include "itaca/centro_reader.h"

#include <cstring>
#include <string>
#include <system_error>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"
#include "formats/xml/xml_stream.h"

namespace velmora {
namespace {

constexpr std::string_view kRoot = "centro";

// The container and element names of a collection's path
// (/centro/<container>/<element>).
constexpr std::string_view Container(std::string_view path) {
  path.remove_prefix(kRoot.size() + 2);
  return path.substr(0, path.find('/'));
}
constexpr std::string_view ElementName(std::string_view path) {
  return path.substr(path.rfind('/') + 1);
}

// Whether a NUL-terminated name is `name`, without measuring it first.
bool SameName(const char* stored, std::string_view name) {
  for (const char c : name) {
    if (*stored != c) return false;
    ++stored;
  }
  return *stored == '\0';
}

[[noreturn]] void ThrowWrongRoot(const std::string& fileText, std::string_view rootName) {
  throw Error("El archivo «" + fileText + "» no es un documento de ITACA: su elemento raíz es «" +
              std::string(rootName) + "» y debería ser «" + std::string(kRoot) + "»");
}

class CentroReader final : public XmlHandler {
 public:
  explicit CentroReader(Centro& centro) : c_(centro) {}

  const std::string& RootName() const { return rootName_; }

  void StartElement(const char* name, const char** attributes) override {
    switch (depth_++) {
      case 0:
        rootName_ = name;
        if (rootName_ == kRoot) Fill(c_.centro, attributes);
        return;
      case 1:
        collection_ = rootName_ == kRoot ? FindCollection(name) : nullptr;
        if (std::strcmp(name, "horarios_grupo") == 0) ++c_.horariosGrupoContainers;
        if (std::strcmp(name, "horarios_ocupaciones") == 0) ++c_.horariosOcupacionesContainers;
        return;
      case 2:
        if (collection_ != nullptr && SameName(name, collection_->element))
          (this->*collection_->add)(attributes);
        return;
      default:
        return;
    }
  }

  void EndElement() override { --depth_; }

 private:
  struct Collection {
    std::string_view container, element;
    void (CentroReader::*add)(const char**);
  };

  template <typename E, std::vector<E> Centro::*kMember>
  void Add(const char** attributes) {
    std::vector<E>& elements = c_.*kMember;
    E& element = elements.emplace_back();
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
  template <typename E>
  void Fill(E& element, const char** attributes) {
    static constexpr auto kAttributes = E::Attributes();
    for (const char** a = attributes; *a != nullptr; a += 2) {
      for (const auto& attribute : kAttributes) {
        if (SameName(a[0], attribute.name)) {
          element.*attribute.member = Value(a[1]);
          break;
        }
      }
    }
  }

  // Plain ASCII, the common case, is its own CP1252: measured and checked
  // in one pass.
  ItacaValue Value(const char* utf8) {
    unsigned char high = 0;
    const char* end = utf8;
    for (; *end != '\0'; ++end) high |= static_cast<unsigned char>(*end);
    const std::string_view text(utf8, static_cast<std::size_t>(end - utf8));
    if (high < 0x80) return c_.Keep(text);
    return c_.Keep(Utf8ToCp1252(text));
  }

  Centro& c_;
  std::size_t depth_ = 0;
  std::string rootName_;
  const Collection* collection_ = nullptr;
};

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
  if (!std::filesystem::exists(file, ec))
    throw Error("No existe el archivo «" + centro.fileText + "»");
  if (std::filesystem::is_directory(file, ec)) {
    throw Error("«" + centro.fileText + "» es una carpeta, no un documento de ITACA");
  }
  CentroReader reader(centro);
  const ByteBuffer bytes = ReadFileBuffer(file);
  centro.fingerprint = Fnv1a64(bytes.view());
  centro.prolog = ParseXmlBytes(bytes.view(), centro.fileText, reader);
  if (reader.RootName() != kRoot) ThrowWrongRoot(centro.fileText, reader.RootName());
  return centro;
}

}  // namespace velmora
