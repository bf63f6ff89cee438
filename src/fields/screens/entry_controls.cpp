#include "fields/screens/entry_controls.h"

#include "fields/screens/frmField.h"

namespace pelvane::entry {

void returnToFieldOptions(QtScreens& screens, const char* window) {
    screens.unload(window);
    if (!screens.isLoaded(frmField::kName)) return;
    screens.showModeless(frmField::kName);
    screens.get<frmField>().ShowFieldData();
}

}  // namespace pelvane::entry
