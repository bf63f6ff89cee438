#include "core/screens/all_forms.h"

#include "core/screens/frmConfig.h"
#include "core/screens/frmHelp.h"
#include "core/screens/frmPath.h"
#include "core/screens/frmPelvane.h"
#include "fields/screens/frmAddWater.h"
#include "fields/screens/frmCap.h"
#include "fields/screens/frmCapVar.h"
#include "fields/screens/frmCopySoilData.h"
#include "fields/screens/frmCuts.h"
#include "fields/screens/frmField.h"
#include "fields/screens/frmLoadField.h"
#include "platform/qt/qt_screens.h"
#include "reports/screens/frmFieldData.h"
#include "reports/screens/frmFieldDetails.h"
#include "reports/screens/frmFieldHistory.h"
#include "reports/screens/frmGraphs.h"
#include "reports/screens/frmHayFieldHistory.h"
#include "reports/screens/frmReportOptions.h"
#include "reports/screens/frmSelectHarvested.h"
#include "weather/screens/frmDownload.h"
#include "weather/screens/frmQELMO.h"
#include "weather/screens/frmViewWeather.h"
#include "weather/screens/frmWeather.h"

namespace pelvane {

void registerAllForms(QtScreens& screens) {
    screens.registerForm<frmPelvane>();
    screens.registerForm<frmPath>();
    screens.registerForm<frmWeather>();
    screens.registerForm<frmDownload>();
    screens.registerForm<frmField>();
    screens.registerForm<frmLoadField>();
    screens.registerForm<frmCapVar>();
    screens.registerForm<frmCap>();
    screens.registerForm<frmCopySoilData>();
    screens.registerForm<frmAddWater>();
    screens.registerForm<frmCuts>();
    screens.registerForm<frmFieldData>();
    screens.registerForm<frmFieldDetails>();
    screens.registerForm<frmFieldHistory>();
    screens.registerForm<frmHayFieldHistory>();
    screens.registerForm<frmGraphs>();
    screens.registerForm<frmQELMO>();
    screens.registerForm<frmConfig>();
    screens.registerForm<frmHelp>();
    screens.registerForm<frmViewWeather>();
    screens.registerForm<frmReportOptions>();
    screens.registerForm<frmSelectHarvested>();
}

}  // namespace pelvane
