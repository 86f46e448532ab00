#pragma once
// The windows of a run, answered from the command line's options: the
// request names the document, the template and the school year when they
// were given; the chooser, when it is still shown, opens on the first
// template (or, on the way back, on the last export's), and each question
// gets the answer its option says.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/dialogs.h"

namespace velmora::cli {

struct Answers {
  bool todasLasPlantillas = false;  // Yes to the several-templates question
  bool conservarSinClases = false;  // No to the idle groups and teachers question
  bool solucionAnterior = false;    // Yes to importing a SOLUC older than the export
};

class CliDialogs : public Dialogs {
 public:
  explicit CliDialogs(Answers respuestas) : r_(std::move(respuestas)) {}

  // The information messages shown, in order (UTF-8).
  const std::vector<std::string>& Messages() const { return mensajes_; }
  // Never asked: the request names the document.
  std::optional<std::filesystem::path> ChooseXmlFile() override { return std::nullopt; }
  // Without --plantilla: the first template, as the chooser opens on it.
  TemplateChoice ChooseTemplate(const Centro& document, const std::string& idioma,
                                int tag) override;
  // Without --plantilla on the way back: the template of the last export, as
  // the chooser opens on it; a folder that does not tell it is a usage error.
  TemplateChoice ChooseTemplateStartingOn(const Centro& document, const std::string& idioma,
                                          int tag, const std::string& inicial) override;
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override;
  // Each question answered by its option; built with -Werror=switch, so that
  // a new question does not compile until it has one.
  Answer Confirm(const AskedQuestion& question) override;
  void Inform(const std::string& text, const Report* report) override;
  void SetHourglass(bool) override {}

 private:
  Answers r_;
  std::vector<std::string> mensajes_;
};

}  // namespace velmora::cli
