#pragma once
// Helpers shared by the XML document and settings-file tests: a temporary
// folder per test, raw file bytes, and UTF-16 fixtures built from u"" texts.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "formats/files/file_bytes.h"
#include "formats/xml/xml_stream.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {

class XmlTempFolder : public TempFolder {
 public:
  // The names of the files in the folder, hidden ones included.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Path())) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }
};

// The elements of a document as the parser hands them on, in document order,
// with their depth (the root's is 0) and their attributes as UTF-8.
struct XmlRecorded {
  std::string name;
  int depth;
  std::map<std::string, std::string> attributes;
};
class XmlRecorder final : public XmlHandler {
 public:
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    XmlRecorded e{std::string(name), depth_++, {}};
    for (const XmlAttribute& a : attributes) e.attributes[std::string(a.name)] = a.value;
    elements.push_back(std::move(e));
  }
  void EndElement() override { --depth_; }
  void Restart() override {
    elements.clear();
    depth_ = 0;
  }
  // The elements named `name`, in document order.
  std::vector<XmlRecorded> Named(const std::string& name) const {
    std::vector<XmlRecorded> found;
    for (const XmlRecorded& e : elements)
      if (e.name == name) found.push_back(e);
    return found;
  }
  std::vector<XmlRecorded> elements;

 private:
  int depth_ = 0;
};

// Reads a document: its elements go to `recorder` (to none when null).
inline XmlProlog XmlRead(const std::filesystem::path& file, XmlRecorder* recorder = nullptr) {
  XmlRecorder ignored;
  return ParseXmlFile(file, PathText(file), recorder ? *recorder : ignored);
}

// UTF-16 bytes of a u"" text (characters of the BMP), with an optional BOM.
inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian, bool bom) {
  std::string out;
  auto put = [&](char16_t u) {
    const char hi = static_cast<char>(u >> 8);
    const char lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  if (bom) put(0xFEFF);
  for (char16_t u : text) put(u);
  return out;
}

// Whether xmllint, an independent reader, finds the file well-formed.
inline bool XmllintAccepts(const std::filesystem::path& file) {
  const std::string command = "xmllint --noout '" + file.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace velmora::testing
