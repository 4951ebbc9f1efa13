// The printer colour command: two questions whose answers go into the printer file, which chart
// printing reads.
#pragma once

namespace frame {

// Asks whether the printer prints colour and, when it does, whether white is printed as black
// (a printer without colour always prints white as black), and writes the answers to the
// printer file. The answers hold for this session's printing at once; a file that cannot be
// written is named in a message titled "Printer".
void AskPrinterColours();

} // namespace frame
