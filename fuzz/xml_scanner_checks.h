#pragma once
// Velmora's XML scanner against expat, its judge, on the same bytes.
//
// Rules checked, for values asked in UTF-8 and in CP1252:
// - a document the scanner refuses, expat refuses too;
// - a document the scanner accepts, expat accepts with the same events: the
//   same elements at the same depths, their attributes in the same order
//   with the same values, and the same top-level nodes;
// - the reader as the runs use it (scanner first, expat when the scanner
//   refuses or leaves a document to it) gives exactly what expat alone
//   gives: the same events, or the same error message.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/error.h"
#include "formats/text/unicode.h"
#include "formats/xml/xml_encoding.h"
#include "formats/xml/xml_scanner.h"
#include "formats/xml/xml_stream.h"
#include "fuzz/finding.h"
#include "fuzz/scratch.h"

namespace velmora::fuzz {

namespace xml_scanner_checks {

// Every event as text, each field with its length, so that no two logs of
// different events read the same.
class EventLog final : public XmlHandler {
 public:
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    Put("<" + std::to_string(depth_++), name);
    for (const XmlAttribute& a : attributes) {
      Put(" ", a.name);
      Put("=", a.value);
    }
  }
  void EndElement() override { Put(">" + std::to_string(--depth_), ""); }
  void Restart() override {
    log.clear();
    depth_ = 0;
  }

  void Put(const std::string& what, std::string_view text) {
    log += what + ":" + std::to_string(text.size()) + ":";
    log += text;
  }

  std::string log;

 private:
  int depth_ = 0;
};

inline std::string Text(const std::vector<XmlTopNode>& nodes) {
  EventLog out;
  for (const XmlTopNode& n : nodes) {
    out.Put(std::to_string(static_cast<int>(n.kind)), n.first);
    out.Put(",", n.second);
    out.Put(",", n.third);
  }
  return out.log;
}

// What a whole read gives: its events and top-level nodes, or its error.
template <typename Read>
std::string Outcome(Read read) {
  EventLog log;
  try {
    const XmlProlog prolog = read(log);
    return "ok " + log.log + " | " + Text(prolog.topNodes) + " | " + EncodingName(prolog.encoding) +
           (prolog.utf8ByteOrderMark ? " BOM" : "");
  } catch (const Error& e) {
    return std::string("error ") + e.what();
  }
}

}  // namespace xml_scanner_checks

inline void CheckXmlScannerInput(std::string_view bytes, const Scratch&) {
  using namespace xml_scanner_checks;
  const std::string file = "ies.xml";
  DecodedXml decoded;
  try {
    decoded = DetectXmlEncoding(bytes, file, false);
  } catch (const Error&) {
    return;  // an encoding that is not read: neither reader sees it
  }
  const std::optional<SingleByteSet> singleByte = ReadingSet(decoded.encoding);
  std::string_view text = decoded.utf8;  // what the scanner reads
  std::string utf8 = decoded.utf8;       // what expat reads
  if (singleByte) {
    text = bytes;
    utf8 = DecodeXmlBytes(bytes, file).utf8;
  } else if (decoded.encoding == XmlEncoding::Utf8) {
    text = bytes.substr(decoded.byteOrderMark ? 3 : 0);
    if (FindInvalidUtf8(text) != std::string_view::npos) return;  // refused before either reads
    utf8 = std::string(text);
  }

  for (const XmlValueText values : {XmlValueText::Utf8, XmlValueText::Cp1252}) {
    const std::string in =
        values == XmlValueText::Utf8 ? " (values in UTF-8)" : " (values in CP1252)";
    EventLog scanned, read;
    std::vector<XmlTopNode> scannedNodes, readNodes;
    const XmlScan scan = ScanXml(text, singleByte, values, scanned, scannedNodes);
    std::optional<std::string> error;
    try {
      ParseXml(utf8, file, read, readNodes, values);
    } catch (const Error& e) {
      error = e.what();
    }
    if (scan == XmlScan::Refused) {
      Require(error.has_value(), "the scanner refuses a document that expat accepts" + in);
    } else if (scan == XmlScan::Accepted) {
      Require(!error,
              "the scanner accepts a document that expat refuses" + in + ": " + error.value_or(""));
      Require(scanned.log == read.log, "the scanner's events differ from expat's" + in +
                                           "\nscanner: " + scanned.log + "\nexpat:   " + read.log);
      Require(Text(scannedNodes) == Text(readNodes),
              "the scanner's top-level nodes differ from expat's" + in +
                  "\nscanner: " + Text(scannedNodes) + "\nexpat:   " + Text(readNodes));
    }

    const std::string reader =
        Outcome([&](XmlHandler& h) { return ParseXmlBytes(bytes, file, h, values); });
    const std::string reference =
        Outcome([&](XmlHandler& h) { return ParseXmlBytesWithExpat(bytes, file, h, values); });
    Require(reader == reference, "the reader and expat alone differ" + in + "\nreader: " + reader +
                                     "\nexpat:  " + reference);
  }
}

}  // namespace velmora::fuzz
