// A printer for tests that print: it writes each document as a PDF file (into $LUMO_PRINT_DIR
// when a test sets it), whatever printer the machine has.
#pragma once

#include "platform/ui/printer.h"
#include "support/testutil.h"

#include <memory>

namespace testutil {

inline std::unique_ptr<platform::Printer> pdfPrinter()
{
    const EnvOverride backend("LUMO_PRINTER", QStringLiteral("pdf"));
    auto printer = std::make_unique<platform::Printer>();
    // The printer takes its kind from the setting when it is first asked, while it holds.
    (void)printer->available();
    return printer;
}

} // namespace testutil
