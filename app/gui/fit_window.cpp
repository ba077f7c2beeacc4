#include "app/gui/fit_window.h"

#include "app/gui/drawing_thread.h"
#include "app/gui/fault_box.h"
#include "app/panel/fit_panel.h"
#include "base/float_faults.h"

TFitOutcome FitOnThisThread(TPanelTexts Texts, const TDrawingOptions& Drawing, int32_t ClientWidth,
                            int32_t ClientHeight)
{
    TFitOutcome fit;
    try {
        fit.Message = FitPanelWindow(Texts, Drawing, ClientWidth, ClientHeight);
    } catch (...) {
        fit.Ended = std::current_exception();
    }
    fit.Texts = std::move(Texts);
    return fit;
}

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
