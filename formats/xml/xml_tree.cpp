/*
 * Builds an XmlTree from the parser's element events. Each start appends an element, copies its
 * name and attribute strings into arena blocks, and links it under the innermost open element. Two
 * parallel stacks, open elements and each one's last child, decide where a new element is linked;
 * an end pops both. Parse and ParseFile run a parse into a fresh builder and move the finished
 * tree out.
 */
#include "formats/xml/xml_tree.h"

#include <algorithm>
#include <cstring>

#include "formats/xml/xml_stream.h"

namespace velmora {

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
}  // namespace

const char* XmlTree::Keep(const char* text) {
  if (*text == '\0') return "";  // empty values are many and need no copy
  const std::size_t n = std::strlen(text) + 1;
  // A string that does not fit opens a new block of at least 64 KiB, and the old block's remainder
  // is abandoned. A longer string gets a block of its own size. Earlier pointers stay valid
  // because blocks never move.
  if (n > blockLeft_) {
    const std::size_t size = std::max(n, kBlockSize);
    blocks_.emplace_back(new char[size]);
    blockNext_ = blocks_.back().get();
    blockLeft_ = size;
  }
  char* kept = blockNext_;
  std::memcpy(kept, text, n);
  blockNext_ += n;
  blockLeft_ -= n;
  return kept;
}

// Builds the tree from the parser's elements.
struct XmlTreeBuilder final : XmlHandler {
  XmlTree tree;
  std::vector<std::uint32_t> open;       // open elements, innermost last
  std::vector<std::uint32_t> lastChild;  // the last child of each open element

  void StartElement(const char* name, const char** atts) override {
    XmlTree& t = tree;
    // Each element's attributes are appended contiguously, so the current size is where this
    // element's attributes start.
    XmlTreeElement e{t.Keep(name), static_cast<std::uint32_t>(t.attributes_.size()), 0};
    for (const char** a = atts; *a != nullptr; a += 2) {
      t.attributes_.push_back({t.Keep(a[0]), t.Keep(a[1])});
      ++e.attributeCount;
    }
    const auto index = static_cast<std::uint32_t>(t.elements_.size());
    t.elements_.push_back(e);
    if (!open.empty()) {
      std::uint32_t& last = lastChild.back();
      // Under parent P, the first child C1 sets P.firstChild, and the next child C2 sets
      // C1.nextSibling.
      if (last == XmlTreeElement::kNone) {
        t.elements_[open.back()].firstChild = index;
      } else {
        t.elements_[last].nextSibling = index;
      }
      last = index;
    }
    open.push_back(index);
    lastChild.push_back(XmlTreeElement::kNone);
  }

  void EndElement() override {
    open.pop_back();
    lastChild.pop_back();
  }
};

XmlTree XmlTree::Parse(std::string_view utf8, const std::string& fileText) {
  XmlTreeBuilder builder;
  ParseXml(utf8, fileText, builder, builder.tree.topNodes_);
  return std::move(builder.tree);
}

XmlTree XmlTree::ParseFile(const std::filesystem::path& file, const std::string& fileText,
                           XmlProlog& prolog) {
  XmlTreeBuilder builder;
  prolog = ParseXmlFile(file, fileText, builder);
  return std::move(builder.tree);
}

}  // namespace velmora
