/*
 * Reads an XML document in one forward pass over its bytes, checking that it is well formed and
 * passing each element with its attributes to an XmlHandler. The top-level declaration, document
 * type, comments and instructions go into topNodes. Scanner::Run walks the prolog, the root and
 * what follows it, while Root keeps a stack of open names and dispatches on the byte after each
 * '<'. A fault throws a Stop whose outcome ScanXml returns. Refused means the text is not well
 * formed; Unsupported marks a form this reader leaves to expat, such as entities, CDATA, internal
 * subsets or non-ASCII names.
 */
#include "formats/xml/xml_scanner.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace velmora {

namespace {

// How a scan ends early: the document is refused, or left to expat.
struct Stop {
  XmlScan outcome;
};

// Both unwind the whole scan at once; only ScanXml catches the Stop.
[[noreturn]] void Refuse() {
  throw Stop{XmlScan::Refused};
}
[[noreturn]] void LeaveToExpat() {
  throw Stop{XmlScan::Unsupported};
}

// Only the four XML blanks count here; Char refuses other control bytes.
constexpr bool IsSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Names are ASCII only; a byte from 0x80 where a name character could stand sends the document to
// expat (see Name).
constexpr bool IsNameStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}
constexpr bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
// This is XML's Char production; a reference to any other code point, such as &#0; or a surrogate,
// is refused.
constexpr bool IsXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The bytes at which the scan of text between elements, and of an
// attribute's value, stops to look closer. In UTF-8, 0xEF may start U+FFFE
// or U+FFFF, which XML does not allow.
struct StopBytes {
  std::array<bool, 256> text{}, value{};
};
// `text` stops on each control byte except the four blanks, which text may hold unchanged, and on
// '<', '&' and ']' (for "]]>"). `value` stops on every control byte, blanks included, because a
// tab or line end in a value must become a blank, and on '<', '&' and both quotes. 0xEF is a stop
// only for UTF-8.
constexpr StopBytes MakeStopBytes(bool utf8) {
  StopBytes s;
  for (int b = 0; b < 0x20; ++b) {
    s.value[b] = true;
    s.text[b] = !IsSpace(static_cast<unsigned char>(b));
  }
  for (const unsigned char b : {'<', '&', ']'}) s.text[b] = true;
  for (const unsigned char b : {'<', '&', '"', '\''}) s.value[b] = true;
  s.text[0xEF] = s.value[0xEF] = utf8;
  return s;
}
constexpr StopBytes kUtf8Stops = MakeStopBytes(true);
constexpr StopBytes kSingleByteStops = MakeStopBytes(false);

class Scanner {
 public:
  // A missing singleByte means UTF-8 text; set_ then defaults to windows-1252 but is not read.
  Scanner(std::string_view text, std::optional<SingleByteSet> singleByte, XmlValueText values,
          XmlHandler& handler, std::vector<XmlTopNode>& topNodes)
      : begin_(reinterpret_cast<const unsigned char*>(text.data())),
        p_(begin_),
        end_(begin_ + text.size()),
        utf8_(!singleByte),
        set_(singleByte.value_or(SingleByteSet::Windows1252)),
        values_(values),
        stops_(utf8_ ? kUtf8Stops : kSingleByteStops),
        handler_(handler),
        topNodes_(topNodes) {
    // Values pass as written when the document's bytes are already the wanted text. That holds for
    // UTF-8 into UTF-8, or for a single-byte set into CP1252 when each of its 256 bytes maps to
    // the same CP1252 byte. One byte that differs forces decoding of every value beyond ASCII.
    rawValues_ = utf8_ == (values_ == XmlValueText::Utf8);
    if (!utf8_) {
      for (int b = 0; b < 256; ++b) {
        // cp1252_ maps each document byte to its CP1252 byte, or to '?' where CP1252 lacks the
        // character.
        const int byte = Cp1252Byte(SingleByteCodePoint(set_, static_cast<unsigned char>(b)));
        cp1252_[b] = static_cast<char>(byte < 0 ? '?' : byte);
        if (byte != b) rawValues_ = false;
      }
      if (values_ == XmlValueText::Utf8) rawValues_ = false;
    }
  }

  // The declaration is tried only at the very first byte, with a blank after "<?xml". Before the
  // root only blanks, comments, instructions and one document type may come; a second "<!DOCTYPE"
  // falls to the "<!" branch and goes to expat. After the root only blanks, comments and
  // instructions may follow.
  void Run() {
    if (At("<?xml") && end_ - p_ > 5 && IsSpace(p_[5])) Declaration();
    bool doctype = false;
    for (;;) {
      SkipSpace();
      if (p_ == end_ || *p_ != '<') Refuse();  // no root, or text before it
      if (At("<!--")) {
        Comment(true);
      } else if (At("<?")) {
        Instruction(true);
      } else if (At("<!DOCTYPE") && !doctype) {
        Doctype();
        doctype = true;
      } else if (At("<!")) {
        LeaveToExpat();
      } else {
        break;
      }
    }
    Root();
    for (;;) {
      SkipSpace();
      if (p_ == end_) return;
      if (At("<!--")) {
        Comment(true);
      } else if (At("<?")) {
        Instruction(true);
      } else {
        Refuse();  // text or a second element after the root
      }
    }
  }

 private:
  // An attribute read, its value either as written or decoded in scratch_.
  struct Pending {
    std::string_view name;
    std::string_view raw;
    // Records where the decoded value lies in scratch_. These are offsets, not views, because
    // scratch_ may reallocate while later attributes are decoded.
    std::size_t offset = 0, size = 0;
    bool decoded = false;
  };

  bool At(std::string_view s) const {
    return static_cast<std::size_t>(end_ - p_) >= s.size() &&
           std::string_view(reinterpret_cast<const char*>(p_), s.size()) == s;
  }
  std::string_view View(const unsigned char* from, const unsigned char* to) const {
    return {reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)};
  }

  // Returns whether any blank was taken, which callers test where XML requires one.
  bool SkipSpace() {
    const unsigned char* from = p_;
    while (p_ < end_ && IsSpace(*p_)) ++p_;
    return p_ != from;
  }

  // Steps over the byte at p_, refusing a character that XML does not allow.
  void Char() {
    const unsigned char b = *p_;
    if (b < 0x20 && !IsSpace(b)) Refuse();
    if (utf8_ && b == 0xEF && end_ - p_ >= 3 && p_[1] == 0xBF && (p_[2] == 0xBE || p_[2] == 0xBF))
      Refuse();
    ++p_;
  }

  // Reads an ASCII name. A non-ASCII byte at its start or right after it goes to expat instead of
  // being refused, since it may belong to a valid Unicode name. An empty name is refused.
  std::string_view Name() {
    const unsigned char* from = p_;
    if (p_ == end_) Refuse();
    if (!IsNameStart(*p_)) {
      if (*p_ >= 0x80) LeaveToExpat();
      Refuse();
    }
    while (++p_ < end_ && IsNameChar(*p_)) {
    }
    if (p_ < end_ && *p_ >= 0x80) LeaveToExpat();
    return View(from, p_);
  }

  // The character of the reference at q ("&"), q moved past it. A
  // reference to an entity other than the five predefined is left to expat.
  static char32_t Reference(const unsigned char*& q, const unsigned char* end) {
    const unsigned char* r = q + 1;
    if (r < end && *r == '#') {
      ++r;
      const bool hex = r < end && *r == 'x';
      if (hex) ++r;
      const unsigned char* digits = r;
      // Digits run up to ';', in decimal or in hex after "x", and the bound check after each digit
      // keeps value from overflowing. "&#x41;" gives 0x41; no digits or no ';' is refused.
      char32_t value = 0;
      for (; r < end && *r != ';'; ++r) {
        int d = -1;
        if (*r >= '0' && *r <= '9') {
          d = *r - '0';
        } else if (hex && (*r | 0x20) >= 'a' && (*r | 0x20) <= 'f') {
          d = (*r | 0x20) - 'a' + 10;
        }
        if (d < 0) Refuse();
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
        if (value > 0x10FFFF) Refuse();
      }
      if (r == end || r == digits || !IsXmlChar(value)) Refuse();
      q = r + 1;
      return value;
    }
    // In a named reference only the five predefined names expand, and the ';' must follow the name
    // directly.
    const unsigned char* name = r;
    if (r == end || !IsNameStart(*r)) {
      if (r < end && *r >= 0x80) LeaveToExpat();
      Refuse();
    }
    while (++r < end && IsNameChar(*r)) {
    }
    if (r < end && *r >= 0x80) LeaveToExpat();
    if (r == end || *r != ';') Refuse();
    const std::string_view n(reinterpret_cast<const char*>(name),
                             static_cast<std::size_t>(r - name));
    q = r + 1;
    if (n == "amp") return '&';
    if (n == "lt") return '<';
    if (n == "gt") return '>';
    if (n == "quot") return '"';
    if (n == "apos") return '\'';
    LeaveToExpat();
  }

  // The root element and everything in it.
  void Root() {
    // StartTag leaves open_ empty after an empty tag, so a root such as "<a/>" ends the loop at
    // once.
    StartTag();
    while (!open_.empty()) {
      Text();
      if (p_ == end_) Refuse();  // an element left open
      // A lone '<' as the last byte cannot start any markup.
      if (end_ - p_ < 2) Refuse();
      if (p_[1] == '/') {
        EndTag();
      } else if (At("<!--")) {
        Comment(false);
      } else if (p_[1] == '?') {
        Instruction(false);
      } else if (p_[1] == '!') {
        LeaveToExpat();  // a CDATA section
      } else {
        StartTag();
      }
    }
  }

  // Text between elements, up to the next "<": checked, not kept.
  void Text() {
    // Jumps to the next stop byte. References are checked and stepped over, and "]]>" outside
    // CDATA is refused.
    const auto& stop = stops_.text;
    for (;;) {
      while (p_ < end_ && !stop[*p_]) ++p_;
      if (p_ == end_) return;
      switch (*p_) {
        case '<':
          return;
        case '&':
          Reference(p_, end_);
          break;
        case ']':
          if (end_ - p_ >= 3 && p_[1] == ']' && p_[2] == '>') Refuse();
          ++p_;
          break;
        default:
          Char();
      }
    }
  }

  // pending_ and scratch_ are reset for each tag, so an element's decoded values last only until
  // the next tag.
  void StartTag() {
    ++p_;  // "<"
    const std::string_view name = Name();
    pending_.clear();
    scratch_.clear();
    for (;;) {
      const bool space = SkipSpace();
      if (p_ == end_) Refuse();
      if (*p_ == '>') {
        ++p_;
        Open(name);
        return;
      }
      if (*p_ == '/') {
        if (end_ - p_ < 2 || p_[1] != '>') Refuse();
        p_ += 2;
        Open(name);
        Close();
        return;
      }
      // Each attribute must follow a blank, so "<a x='1'y='2'>" is refused.
      if (!space) {
        if (*p_ >= 0x80) LeaveToExpat();
        Refuse();
      }
      Attribute();
    }
  }

  void Attribute() {
    Pending a;
    a.name = Name();
    SkipSpace();
    if (p_ == end_ || *p_ != '=') Refuse();
    ++p_;
    SkipSpace();
    if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) Refuse();
    const unsigned char quote = *p_++;
    const unsigned char* from = p_;
    const auto& stop = stops_.value;
    // `high` collects the OR of the value's bytes, so a single test tells whether any byte is 0x80
    // or above.
    unsigned char high = 0;
    bool decode = false;
    for (;;) {
      while (p_ < end_ && !stop[*p_]) high |= *p_++;
      if (p_ == end_) Refuse();
      const unsigned char b = *p_;
      if (b == quote) break;
      // The other quote character is ordinary text inside the value.
      if (b == '"' || b == '\'') {
        ++p_;
      } else if (b == '<') {
        Refuse();
      } else if (b == '&') {
        Reference(p_, end_);
        decode = true;
      } else if (IsSpace(b)) {
        decode = true;  // a line end or tab reads as a blank
        ++p_;
      } else {
        high |= b;
        Char();
      }
    }
    a.raw = View(from, p_);
    ++p_;
    // An element's 65th attribute goes to expat; the limit also bounds the duplicate search below.
    if (pending_.size() >= 64) LeaveToExpat();
    for (const Pending& other : pending_)
      if (other.name == a.name) Refuse();
    // A value is decoded into scratch_ only if it holds a reference, a tab or line end, or bytes
    // beyond ASCII that rawValues_ says are not yet the wanted text. Otherwise its raw view is
    // passed.
    if (decode || (high >= 0x80 && !rawValues_)) {
      a.decoded = true;
      a.offset = scratch_.size();
      Decode(a.raw);
      a.size = scratch_.size() - a.offset;
    }
    pending_.push_back(a);
  }

  void Emit(char32_t cp) {
    if (values_ == XmlValueText::Utf8) {
      AppendUtf8(scratch_, cp);
    } else {
      const int byte = Cp1252Byte(cp);
      scratch_ += static_cast<char>(byte < 0 ? '?' : byte);
    }
  }

  // A value already checked, into scratch_: references expanded, each line
  // end and tab a blank, the text converted.
  void Decode(std::string_view raw) {
    const auto* q = reinterpret_cast<const unsigned char*>(raw.data());
    const unsigned char* const end = q + raw.size();
    while (q < end) {
      const unsigned char b = *q;
      if (b == '&') {
        Emit(Reference(q, end));
        continue;
      }
      ++q;
      // CR LF and a lone CR each give one blank, as do LF and tab.
      if (b == '\r') {
        if (q < end && *q == '\n') ++q;
        scratch_ += ' ';
      } else if (b == '\n' || b == '\t') {
        scratch_ += ' ';
      } else if (b < 0x80) {
        scratch_ += static_cast<char>(b);
      } else if (!utf8_) {
        if (values_ == XmlValueText::Cp1252) {
          scratch_ += cp1252_[b];
        } else {
          AppendUtf8(scratch_, SingleByteCodePoint(set_, b));
        }
      } else {
        // A UTF-8 sequence is copied whole from its lead byte for UTF-8 values. For CP1252 values
        // it is decoded instead, an invalid sequence reading as U+FFFD. q then skips the
        // sequence's remaining bytes.
        const auto at =
            static_cast<std::size_t>(q - 1 - reinterpret_cast<const unsigned char*>(raw.data()));
        const Utf8Step step = DecodeUtf8(raw, at);
        if (values_ == XmlValueText::Utf8) {
          scratch_.append(raw.substr(at, step.length));
        } else {
          Emit(step.valid ? step.codePoint : char32_t{0xFFFD});
        }
        q += step.length - 1;
      }
    }
  }

  // The views are built only after every attribute is decoded, so they point into scratch_ as it
  // finally stands.
  void Open(std::string_view name) {
    attributes_.clear();
    for (const Pending& a : pending_) {
      attributes_.push_back(
          {a.name, a.decoded ? std::string_view(scratch_).substr(a.offset, a.size) : a.raw});
    }
    open_.push_back(name);
    handler_.StartElement(name, attributes_);
  }

  void Close() {
    open_.pop_back();
    handler_.EndElement();
  }

  void EndTag() {
    p_ += 2;  // "</"
    const std::string_view name = Name();
    SkipSpace();
    if (p_ == end_ || *p_ != '>') Refuse();
    ++p_;
    // An end tag must close the innermost open element, compared by its name view in open_.
    if (name != open_.back()) Refuse();
    Close();
  }

  void Comment(bool top) {
    p_ += 4;  // "<!--"
    const unsigned char* from = p_;
    for (;;) {
      if (p_ == end_) Refuse();
      if (*p_ == '-' && end_ - p_ >= 2 && p_[1] == '-') {
        // XML allows no "--" inside a comment except its closing "-->".
        if (end_ - p_ >= 3 && p_[2] == '>') break;
        Refuse();
      }
      Char();
    }
    const std::string_view text = View(from, p_);
    p_ += 3;
    // Only comments outside the root are kept, with their line ends made LF and single-byte text
    // turned into UTF-8.
    if (top) topNodes_.push_back({XmlTopNode::Kind::Comment, Utf8(text, true), "", ""});
  }

  void Instruction(bool top) {
    p_ += 2;  // "<?"
    const std::string_view target = Name();
    // A target "xml" in any case is reserved; Run takes the real declaration only at the first
    // byte.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l')
      LeaveToExpat();  // the declaration out of place, or a reserved name
    std::string_view data;
    if (!At("?>")) {
      // Data must follow the target after a blank. A non-ASCII byte here may continue a Unicode
      // name, so it goes to expat.
      if (!SkipSpace()) {
        if (p_ < end_ && *p_ >= 0x80) LeaveToExpat();
        Refuse();
      }
      const unsigned char* from = p_;
      while (!At("?>")) {
        if (p_ == end_) Refuse();
        Char();
      }
      data = View(from, p_);
    }
    p_ += 2;
    if (top) {
      topNodes_.push_back(
          {XmlTopNode::Kind::Instruction, std::string(target), Utf8(data, true), ""});
    }
  }

  // Takes `word` at p_, if it is there.
  bool Word(std::string_view word) {
    if (!At(word)) return false;
    p_ += word.size();
    return true;
  }

  // A quoted text of the declaration or the document type, unchecked.
  std::string_view Quoted() {
    // The text is checked only by Char; a missing or unclosed quote goes to expat, not to a
    // refusal.
    if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) LeaveToExpat();
    const unsigned char quote = *p_++;
    const unsigned char* from = p_;
    while (p_ < end_ && *p_ != quote) Char();
    if (p_ == end_) LeaveToExpat();
    return View(from, p_++);
  }

  void Equals() {
    SkipSpace();
    if (!Word("=")) LeaveToExpat();
    SkipSpace();
  }

  // The XML declaration in its usual forms; any other goes to expat.
  void Declaration() {
    // Only version "1.0" is taken, then optionally encoding and standalone in that order, each
    // after a blank.
    p_ += 5;  // "<?xml"
    SkipSpace();
    if (!Word("version")) LeaveToExpat();
    Equals();
    const std::string_view version = Quoted();
    if (version != "1.0") LeaveToExpat();
    std::string_view encoding, standalone;
    bool space = SkipSpace();
    if (space && Word("encoding")) {
      Equals();
      encoding = Quoted();
      // An encoding name must start with an ASCII letter and hold only name characters other than
      // ':'.
      if (encoding.empty() || !((encoding[0] | 0x20) >= 'a' && (encoding[0] | 0x20) <= 'z'))
        LeaveToExpat();
      for (const char c : encoding)
        if (!IsNameChar(static_cast<unsigned char>(c)) || c == ':') LeaveToExpat();
      space = SkipSpace();
    }
    if (space && Word("standalone")) {
      Equals();
      standalone = Quoted();
      if (standalone != "yes" && standalone != "no") LeaveToExpat();
      SkipSpace();
    }
    if (!Word("?>")) LeaveToExpat();
    topNodes_.push_back({XmlTopNode::Kind::Declaration, std::string(version), std::string(encoding),
                         std::string(standalone)});
  }

  // A document type without internal subset; one with a subset, or any
  // unusual form, goes to expat.
  void Doctype() {
    p_ += 9;  // "<!DOCTYPE"
    // The root name after the keyword is required but is neither kept nor compared with the root.
    if (!SkipSpace() || p_ == end_ || !IsNameStart(*p_)) LeaveToExpat();
    Name();
    bool space = SkipSpace();
    if (space && (Word("SYSTEM") || Word("PUBLIC"))) {
      // Both keywords have six letters; the last byte taken, 'C' or 'M', tells PUBLIC from SYSTEM.
      if (p_[-1] == 'C') {  // PUBLIC: a public identifier first
        if (!SkipSpace()) LeaveToExpat();
        for (const char c : Quoted()) {
          const auto u = static_cast<unsigned char>(c);
          // Each character must be a public identifier character: a blank, CR, LF, an ASCII letter
          // or digit, or one of the listed marks.
          const bool pubid =
              u == 0x20 || u == 0xD || u == 0xA || (u < 0x80 && std::isalnum(u)) ||
              std::string_view("-'()+,./:=?;!*#@$_%").find(c) != std::string_view::npos;
          if (!pubid) LeaveToExpat();
        }
      }
      if (!SkipSpace()) LeaveToExpat();
      Quoted();
      space = SkipSpace();
    }
    if (p_ == end_ || *p_ != '>') LeaveToExpat();
    // Kept as expat's reader keeps it: the text from the last "<!DOCTYPE"
    // before the ">", without the blanks after the keyword.
    const std::string_view all = View(begin_, end_);
    const auto close = static_cast<std::size_t>(p_ - begin_);
    // For example, "<!DOCTYPE  a SYSTEM 'x'>" keeps "a SYSTEM 'x'".
    std::size_t from = all.rfind("<!DOCTYPE", close) + 9;
    while (from < close && IsSpace(static_cast<unsigned char>(all[from]))) ++from;
    ++p_;
    topNodes_.push_back(
        {XmlTopNode::Kind::Doctype, Utf8(all.substr(from, close - from), false), "", ""});
  }

  // Text of a top-level node in UTF-8, its line ends made LF when `lines`.
  std::string Utf8(std::string_view text, bool lines) const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto b = static_cast<unsigned char>(text[i]);
      if (lines && b == '\r') {
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += '\n';
      } else if (b >= 0x80 && !utf8_) {
        AppendUtf8(out, SingleByteCodePoint(set_, b));
      } else {
        out += static_cast<char>(b);
      }
    }
    return out;
  }

  const unsigned char* const begin_;
  const unsigned char* p_;
  const unsigned char* const end_;
  const bool utf8_;
  const SingleByteSet set_;
  const XmlValueText values_;
  const StopBytes& stops_;
  XmlHandler& handler_;
  std::vector<XmlTopNode>& topNodes_;
  // Whether a value's bytes beyond ASCII are already the text wanted.
  bool rawValues_ = false;
  std::array<char, 256> cp1252_{};  // a single-byte document's bytes in CP1252
  // The names of the open elements, innermost last.
  std::vector<std::string_view> open_;
  std::vector<Pending> pending_;
  std::vector<XmlAttribute> attributes_;
  std::string scratch_;
};

}  // namespace

// Converts a Stop from anywhere in the scan into its outcome; reaching the end of Run means the
// document was accepted. Elements given to the handler before a Stop are not withdrawn here.
XmlScan ScanXml(std::string_view text, std::optional<SingleByteSet> singleByte, XmlValueText values,
                XmlHandler& handler, std::vector<XmlTopNode>& topNodes) {
  Scanner scanner(text, singleByte, values, handler, topNodes);
  try {
    scanner.Run();
  } catch (const Stop& stop) {
    return stop.outcome;
  }
  return XmlScan::Accepted;
}

}  // namespace velmora
