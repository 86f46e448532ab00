#pragma once
// What a step of the ITACA to Tabulix run reads of the document, declared
// beside the step (crear_profesores_reads.h, ...): which collections, which
// attributes of each element, in the order the step reads them, and under
// which conditions. The step decides through the same conditions; the
// document check (document_check.h) walks the declarations to name, before
// any table is touched, every attribute the steps will miss.
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "itaca/centro.h"

namespace velmora {

// The run's choices that decide what the steps read, as plain values.
struct ReadChoices {
  std::string idioma;     // text of the language combo (CP1252): which name attribute
  std::string plantilla;  // chosen template code (CP1252)
  // Yes to the several-templates question: every template's group sessions
  // are taken, and none is read. False also while the question was not
  // asked: the sessions are then checked as if only the chosen template's
  // were taken.
  bool todasLasPlantillas = false;
};

// An attribute that a step reads of an element, and when.
template <typename E>
struct AttributeRead {
  ItacaValue E::*attribute = nullptr;
  // Whether the step reads it of this element (null: always). The
  // condition sees the element's other attributes trimmed, and a missing
  // one as empty (or asks Has() where that differs).
  bool (*when)(const E&, const ReadChoices&) = nullptr;
  // The lookup of the step (its index among the step's LookupReads) that
  // takes the value as a key; -1 for none.
  int lookup = -1;
};

template <typename E>
constexpr AttributeRead<E> Read(
    ItacaValue E::*attribute,
    std::type_identity_t<bool (*)(const E&, const ReadChoices&)> when = nullptr, int lookup = -1) {
  return {attribute, when, lookup};
}

// A collection that a step reads: when, and what of each element.
template <typename E, std::size_t N>
struct CollectionRead {
  std::vector<E> Centro::*collection;
  std::array<AttributeRead<E>, N> attributes;
  // Whether the step reads the collection at all (null: when it counts,
  // from two elements on).
  bool (*when)(const std::vector<E>&, const ReadChoices&) = nullptr;

  bool Reads(const std::vector<E>& elements, const ReadChoices& choices) const {
    return when ? when(elements, choices) : Counts(elements);
  }
  // The same collection, read under another condition.
  constexpr CollectionRead When(bool (*condition)(const std::vector<E>&,
                                                  const ReadChoices&)) const {
    CollectionRead read = *this;
    read.when = condition;
    return read;
  }
};

// For a collection read also from a single element.
template <typename E>
bool EveryElement(const std::vector<E>&, const ReadChoices&) {
  return true;
}

template <typename E, typename... R>
constexpr CollectionRead<E, sizeof...(R)> Collection(std::vector<E> Centro::*collection,
                                                     R... attributes) {
  return {collection, {attributes...}};
}

// A collection that a step searches by key, when it counts and something is
// looked up in it: every element gives its key, and the first element of
// each key looked up gives its value.
template <typename E>
struct LookupRead {
  std::vector<E> Centro::*collection;
  ItacaValue E::*key;
  ItacaValue E::*value;
};

}  // namespace velmora
