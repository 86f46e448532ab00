#pragma once
// The report as a file "Guardar informe…" writes: a spreadsheet file (CSV in
// UTF-8 with a byte-order mark, fields separated by ";", as Spanish
// spreadsheet programs open it) or plain text. Both begin with a header
// naming the school, the document, the template, the direction, and the
// date and time of the run; both end lines with CR LF.
#include <string>
#include <string_view>

#include "run/report.h"

namespace velmora {

enum class ReportFormat { Spreadsheet, Text };

// The file's extension: "csv" or "txt".
std::string_view ExtensionOf(ReportFormat format);

// The header's lines, as "name: value" pairs in order.
std::vector<std::pair<std::string, std::string>> ReportHeader(const Report& report);

// The whole file, its byte-order mark included.
std::string ReportFileText(const Report& report, ReportFormat format);

// One field of a CSV line, quoted when it holds the separator, a quote, a
// line end or blanks at either end.
std::string CsvField(std::string_view field);

}  // namespace velmora
