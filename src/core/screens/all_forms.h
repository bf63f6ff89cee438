#pragma once

namespace pelvane {

class QtScreens;

// Makes every window of the program known to the screens by its name.
void registerAllForms(QtScreens& screens);

}  // namespace pelvane
