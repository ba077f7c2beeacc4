/*
 * Fits the picture window on the calling thread and later turns the result into panel edits or a
 * box. FitOnThisThread packs texts, message or exception into one value, so a throw does not
 * escape the thread's work; TakeFit touches widgets, so it belongs on the GUI thread.
 */
#include "app/gui/fit_window.h"

#include "app/gui/control_panel.h"
#include "app/gui/drawing_thread.h"
#include "app/gui/fault_box.h"
#include "app/gui/view_window.h"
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
    // Moved after the try, so the texts come back however the fitting ended.
    fit.Texts = std::move(Texts);
    return fit;
}

bool TakeFit(TControl_Panel& panel, TDraw3DWindow& view, const TFitOutcome& fit)
{
    if (fit.Ended) {
        try {
            std::rethrow_exception(fit.Ended);
        } catch (const FloatFault& fault) {
            ShowFloatFault(&view, fault);
        } catch (const TDrawingCancelled&) {
        } catch (const std::exception& error) {
            ShowErrorBox(&view, error.what());
        }
        return false;
    }
    if (fit.Message) {
        ShowErrorBox(&view, *fit.Message);
        return false;
    }
    for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1, PanelField::Y2})
        panel.Edit(field)->setText(QString::fromStdString(fit.Texts[field]));
    return true;
}
