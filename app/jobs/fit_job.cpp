/*
 * Fits on the calling thread and returns everything in one value: what the fitting throws is
 * carried in Ended instead of passing on.
 */
#include "app/jobs/fit_job.h"

#include <utility>

#include "app/panel/fit_panel.h"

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
    fit.Drawing = Drawing;
    return fit;
}
