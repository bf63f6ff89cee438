#pragma once
// The "Print Screen" of every window: the window's picture as it stands, on the printer.

#include <QWidget>

#include "core/context.h"

namespace pelvane {

// The window's picture in the printer seam's form.
PrintImage windowImage(QWidget& window);

// Prints the window's picture. A cancelled print dialog prints nothing and says nothing; a failure says
// "The form can't be printed." and leaves the window as it was.
void printWindow(Context& ctx, QWidget& window);

}  // namespace pelvane
