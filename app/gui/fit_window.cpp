#include "app/gui/fit_window.h"

#include "app/gui/control_panel.h"
#include "app/gui/drawing_thread.h"
#include "app/gui/fault_box.h"
#include "app/gui/formula_message_box.h"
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
    fit.Texts = std::move(Texts);
    fit.Drawing = Drawing;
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
        // Only a compiler's message has a place without the corner it arose at.
        ShowFormulaMessage(&view, panel.EditRov, *fit.Message, fit.Texts[PanelField::Rov], fit.Drawing, {});
        return false;
    }
    for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1, PanelField::Y2})
        panel.Edit(field)->setText(QString::fromStdString(fit.Texts[field]));
    return true;
}
