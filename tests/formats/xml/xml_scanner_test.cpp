// Velmora's own XML scanner reads the documents ITACA writes by itself, and
// leaves to expat what it does not know; expat judges the rest (the
// differential fuzz target, fuzz/xml_scanner_checks.h, compares the two on
// any bytes).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "formats/xml/xml_scanner.h"
#include "tests/formats/xml/xml_test_util.h"

namespace velmora {
namespace {

using testing::XmlRecorder;

// ScanXml reports one of three outcomes. Accepted means it read the text itself, Unsupported means
// it hands the text to expat, and Refused means the text is not well-formed. The first case
// gathers what it reads; an internal subset, declared entities, CDATA, names beyond ASCII and a
// declaration that is not at the very start are all passed on.
TEST(XmlScanner, ReadsTheUsualDocumentsAndLeavesTheRestToExpat) {
  struct Case {
    const char* label;
    std::string text;
    XmlScan outcome;
  };
  const Case cases[] = {
      {"declaration, doctype, comments, instructions, references",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<!-- c -->\n"
       "<!DOCTYPE centro PUBLIC \"-//ITACA//x\" 'c.dtd'>\n<?pi data?>\n"
       "<centro a='&amp;&#233;&#x20AC;' b=\"x\ty\"><d e=\"1\"/>texto ]] &lt;<?p?><!---->"
       "</centro >\n<!-- fin -->\n",
       XmlScan::Accepted},
      {"an internal subset", "<!DOCTYPE c [<!ENTITY e \"x\">]><c>&e;</c>", XmlScan::Unsupported},
      {"a declared entity's reference", "<!DOCTYPE c SYSTEM \"c.dtd\"><c a=\"&e;\"/>",
       XmlScan::Unsupported},
      {"a CDATA section", "<c><![CDATA[<x>]]></c>", XmlScan::Unsupported},
      {"a name beyond ASCII", "<c><\xC3\xA9/></c>", XmlScan::Unsupported},
      {"a declaration out of place", "\n<?xml version=\"1.0\"?><c/>", XmlScan::Unsupported},
      {"a closing tag of another element", "<c><a></b></c>", XmlScan::Refused},
      {"a repeated attribute", "<c a=\"1\" a=\"2\"/>", XmlScan::Refused},
      {"a less-than in a value", "<c a=\"x<y\"/>", XmlScan::Refused},
      {"a bare ampersand", "<c>a & b</c>", XmlScan::Refused},
      {"two hyphens in a comment", "<c><!-- a -- b --></c>", XmlScan::Refused},
      {"the end of a CDATA section in text", "<c>a ]]> b</c>", XmlScan::Refused},
      {"two roots", "<c/><c/>", XmlScan::Refused},
      {"text after the root", "<c/>x", XmlScan::Refused},
      {"no root", "<!-- c -->", XmlScan::Refused},
      {"an element left open", "<c><a>", XmlScan::Refused},
      {"a control character", "<c a=\"\x01\"/>", XmlScan::Refused},
      {"U+FFFF", "<c>\xEF\xBF\xBF</c>", XmlScan::Refused},
      {"a reference to a character XML lacks", "<c a=\"&#xD800;\"/>", XmlScan::Refused},
      {"attributes without a blank between them", "<c a=\"1\"b=\"2\"/>", XmlScan::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    XmlRecorder recorder;
    std::vector<XmlTopNode> nodes;
    // A new recorder and node list for each case keep one text's elements from reaching the next.
    EXPECT_EQ(ScanXml(c.text, std::nullopt, XmlValueText::Utf8, recorder, nodes), c.outcome);
  }
}

// With XmlValueText::Cp1252, values arrive in CP1252 whatever the declared encoding. ISO-8859-1
// bytes pass through unchanged (0x85 included), ISO-8859-15 bytes are remapped, and UTF-8 is
// converted.
TEST(XmlScanner, SingleByteValuesArriveAsCp1252) {
  struct Case {
    const char* label;
    std::string bytes;
    std::string value;  // CP1252
  };
  // In the fourth case the value is built step by step: &#8364; gives 0x80, &amp; gives &, CR LF
  // gives one blank, &#x4E00; gives '?', and the é byte stays as it is, so the result is "\x80&
  // ?\xE9".
  const Case cases[] = {
      {"windows-1252 as it is",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><c v=\"\x80 \x93\xE9\x94\"/>",
       "\x80 \x93\xE9\x94"},
      {"ISO-8859-1 read as windows-1252",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c v=\"Mart\xEDnez \x85\"/>",
       "Mart\xEDnez \x85"},
      {"ISO-8859-15 converted",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><c v=\"\xA4\xBC\"/>", "\x80\x8C"},
      {"references, line ends and a character CP1252 lacks",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c v=\"&#8364;&amp;\r\n&#x4E00;\xE9\"/>",
       "\x80& ?\xE9"},
      {"UTF-8 converted once", "<c v=\"\xE2\x82\xAC \xC3\xA9\"/>", "\x80 \xE9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    XmlRecorder recorder;
    ParseXmlBytes(c.bytes, "doc.xml", recorder, XmlValueText::Cp1252);
    ASSERT_EQ(recorder.elements.size(), 1u);
    EXPECT_EQ(recorder.elements[0].attributes["v"], c.value);
  }
}

// The CDATA section inside b stops the scanner partway, and expat then reads the whole document.
TEST(XmlScanner, ADocumentLeftHalfWayIsReadWholeByExpat) {
  XmlRecorder recorder;
  const XmlProlog prolog = ParseXmlBytes(
      "<!-- a --><c><a x=\"1\"/><b><![CDATA[<x>]]></b></c><!-- b -->", "doc.xml", recorder);
  // There are exactly three records, one each for c, a and b, so nothing the scanner passed on
  // before stopping is counted twice.
  ASSERT_EQ(recorder.elements.size(), 3u);
  EXPECT_EQ(recorder.elements[1].attributes["x"], "1");
  // The two top-level nodes are the comments before and after the root.
  EXPECT_EQ(prolog.topNodes.size(), 2u);
}

}  // namespace
}  // namespace velmora
