// The folder icon that the folder windows show beside a folder box; a click on it opens the
// folder picker.
#pragma once

#include "platform/ui/picturebox.h"

namespace frame {

// A picture box at (left, top) of `parent`, in twips, holding a small folder drawing.
platform::PictureBox* makeFolderIcon(QWidget* parent, double left, double top);

} // namespace frame
