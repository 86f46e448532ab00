#pragma once
// The commands of velmora-cli, one file each (cmd_<name>.cpp). Errors of a
// run are thrown as velmora::Error.
#include "cli/command.h"

namespace velmora::cli {

class ExportarCommand final : public Command {
 public:
  ExportarCommand();

 protected:
  int Run(const ParsedOptions& options) const override;
};

class ImportarCommand final : public Command {
 public:
  ImportarCommand();

 protected:
  int Run(const ParsedOptions& options) const override;
};

class PlantillasCommand final : public Command {
 public:
  PlantillasCommand();

 protected:
  int Run(const ParsedOptions& options) const override;
};

class TablaCommand final : public Command {
 public:
  TablaCommand();

 protected:
  int Run(const ParsedOptions& options) const override;
};

class DeshacerCommand final : public Command {
 public:
  DeshacerCommand();

 protected:
  int Run(const ParsedOptions& options) const override;
};

}  // namespace velmora::cli
