// The link groups: the instrument's identification, port search, calibration and acquisition,
// with the window's receivers of what they show.
#include "app/main_window.h"
#include "app/record_display.h"
#include "app/splash_identity.h"
#include "link/acquisition.h"
#include "link/calibration.h"
#include "link/identification.h"
#include "link/port_search.h"

namespace kv {

// Five groups are built here, and their order follows which group refers to which. Identification
// takes the splash identity, PortSearch takes Identification, and Acquisition takes the record
// display, so each is created before the group that uses it. readOuts, cursors and spectrum are
// dereferenced below, so they must already be set when this runs.
void Main::createLinkGroups()
{
    // Kept only in a local: once it is handed to Identification, nothing else here uses it.
    auto* splashIdentity = addGroup<SplashIdentity>(*this);

    // Some widgets go to more than one group, and those groups act on the same widget object.
    // CWButton1 also goes to Calibration and Acquisition, CWButton7 and btnCalibrate also go to
    // Calibration, and lblSearchPort also goes to PortSearch.
    identification =
        addGroup<Identification>(state, global, CWSerial1, dialogs,
                                 Identification::Controls{.CheckCOM = CheckCOM,
                                                          .CWButton7 = CWButton7,
                                                          .CWButton1 = CWButton1,
                                                          .btnCalibrate = btnCalibrate,
                                                          .lblSearchPort = lblSearchPort},
                                 *splashIdentity);

    // Takes *identification, so it must stay after the assignment above.
    portSearch = addGroup<PortSearch>(global, CWSerial1, dialogs, registry, sysDetectOS,
                                      PortSearch::Controls{.COMCombo = COMCombo,
                                                           .Image2 = Image2,
                                                           .btnSearchCOMPort = btnSearchCOMPort,
                                                           .btnSelectCOMPort = btnSelectCOMPort,
                                                           .Label4 = Label4,
                                                           .lblSearchPort = lblSearchPort,
                                                           .mnuFcom = mnuFcom,
                                                           .CWButton18 = CWButton18},
                                      *identification);

    // Shares CWSlide5 with Acquisition and CWButton7 with Identification.
    calibration = addGroup<Calibration>(state, global, CWSerial1, dialogs,
                                        Calibration::Controls{.btnCalibrate = btnCalibrate,
                                                              .mnuFcal = mnuFcal,
                                                              .CWButton1 = CWButton1,
                                                              .Options = Options,
                                                              .pgbNow = pgbNow,
                                                              .pgbMain = pgbMain,
                                                              .lblpgbNow = lblpgbNow,
                                                              .CWSlide5 = CWSlide5,
                                                              .CWButton7 = CWButton7});

    // Both paint callbacks capture this, so they call back into the window's own repaintWindow and
    // paintWhileWaiting. The display is kept only as a local; the rest of this method reaches it
    // only through Acquisition.
    auto* recordDisplay = addGroup<RecordDisplay>(
        state, global, RecordDisplay::Controls{.CWGraph1 = CWGraph1, .CWSlide2 = CWSlide2},
        *readOuts, *cursors, *spectrum,
        RecordDisplay::WindowPaint{.repaint = [this] { repaintWindow(); },
                                   .whileWaiting = [this] { paintWhileWaiting(); }});

    // Built last because it takes *recordDisplay; Timer1 is among the controls it is given.
    acquisition = addGroup<Acquisition>(state, global, CWSerial1,
                                        Acquisition::Controls{.CWButton1 = CWButton1,
                                                              .CWButton4 = CWButton4,
                                                              .CWKnob1 = CWKnob1,
                                                              .CWKnob2 = CWKnob2,
                                                              .CWSlide5 = CWSlide5,
                                                              .Timer1 = Timer1,
                                                              .labSetHTrg = labSetHTrg,
                                                              .Label15 = Label15,
                                                              .Label16 = Label16,
                                                              .mnuASingle = mnuASingle,
                                                              .mnuAContinuous = mnuAContinuous,
                                                              .mnuARunStop = mnuARunStop},
                                        *recordDisplay);
}

} // namespace kv
