// libFuzzer target: see fuzz/xml_scanner_checks.h for what each input goes
// through.
#include <cstddef>
#include <cstdint>

#include "fuzz/xml_scanner_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const velmora::fuzz::Scratch scratch("xml_scanner");
  velmora::fuzz::CheckXmlScannerInput(velmora::fuzz::AsText(data, size), scratch);
  return 0;
}
