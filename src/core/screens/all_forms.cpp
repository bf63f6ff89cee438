#include "core/screens/all_forms.h"

#include "core/screens/frmPath.h"
#include "core/screens/frmPelvane.h"
#include "platform/qt/qt_screens.h"
#include "weather/screens/frmDownload.h"
#include "weather/screens/frmQELMO.h"
#include "weather/screens/frmWeather.h"

namespace pelvane {

void registerAllForms(QtScreens& screens) {
    screens.registerForm<frmPelvane>();
    screens.registerForm<frmPath>();
    screens.registerForm<frmWeather>();
    screens.registerForm<frmDownload>();
    screens.registerForm<frmQELMO>();
}

}  // namespace pelvane
