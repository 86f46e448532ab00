// The command line Tabulix starts both desktop programs with: a verb and the
// handle of its window in hexadecimal; anything else runs them on their own.
#include "ui/startup_args.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::ui {
namespace {

TEST(StartupArgs, TwoParametersWithAHexHandleLaunchInsideTabulix) {
  struct Case {
    const char* name;
    std::vector<std::u16string> params;
    int runMode;
    std::optional<std::uint64_t> handle;
    Half mitad;
  };
  for (const Case& c : {
           Case{"none", {}, 0, std::nullopt, Half::Both},
           Case{"one", {u"exportar"}, 0, std::nullopt, Half::Both},
           Case{"three", {u"exportar", u"1A2B", u"x"}, 0, std::nullopt, Half::Both},
           Case{"Exportar", {u"Exportar", u"1A2B"}, 2, 0x1A2B, Half::Export},
           Case{"IMPORTAR", {u"IMPORTAR", u"00ff"}, 2, 0xFF, Half::Import},
           Case{"another verb shows both halves",
                {u"otro", u"FFFFFFFFFFFFFFFF"},
                2,
                0xFFFFFFFFFFFFFFFF,
                Half::Both},
           // Only A to Z are lowered: a dotted capital I is not an I.
           Case{"dotted I", {u"İmportar", u"1"}, 2, 1, Half::Both},
       }) {
    SCOPED_TRACE(c.name);
    const StartupArgs args = ReadStartupArgs(c.params);
    EXPECT_EQ(args.runMode, c.runMode);
    EXPECT_EQ(args.hostHandle, c.handle);
    EXPECT_EQ(args.mitad, c.mitad);
    EXPECT_EQ(args.error, "");
  }
}

TEST(StartupArgs, AHandleThatIsNotHexRunsOnItsOwnAndSaysWhy) {
  for (const std::u16string handle :
       {u"0x1A2B", u"$1A2B", u"", u"12G4", u"10000000000000000", u"ñ€1"}) {
    const StartupArgs args = ReadStartupArgs({u"exportar", handle});
    EXPECT_EQ(args.runMode, 0);
    EXPECT_EQ(args.hostHandle, std::nullopt);
    EXPECT_EQ(args.mitad, Half::Both);
    EXPECT_FALSE(args.error.empty());
  }
  // The handle is read as "$" + parameter, the way Tabulix writes it; the
  // message shows it as it was typed.
  EXPECT_EQ(ReadStartupArgs({u"importar", u"ñ€1"}).error, "'$ñ€1' no es un valor entero válido");
}

}  // namespace
}  // namespace velmora::ui
