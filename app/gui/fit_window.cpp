#include "app/gui/fit_window.h"

#include "app/jobs/drawing_thread.h"
#include "app/gui/fault_box.h"
#include "base/float_faults.h"

bool FitTaken(QWidget* Parent, const TFitOutcome& Fit)
{
    if (Fit.Ended) {
        try {
            std::rethrow_exception(Fit.Ended);
        } catch (const FloatFault& fault) {
            ShowFloatFault(Parent, fault);
        } catch (const TDrawingCancelled&) {
        } catch (const std::exception& error) {
            ShowErrorBox(Parent, error.what());
        }
        return false;
    }
    if (Fit.Message) {
        ShowErrorBox(Parent, *Fit.Message);
        return false;
    }
    return true;
}
