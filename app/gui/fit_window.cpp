/*
 * Turns a fit's outcome into a yes or no for the drawing that follows, with a box where there is
 * something to tell.
 */
#include "app/gui/fit_window.h"

#include "app/gui/fault_box.h"
#include "app/gui/formula_message_box.h"
#include "app/jobs/drawing_thread.h"
#include "base/float_faults.h"

bool FitTaken(QWidget* Parent, QLineEdit* FormulaEdit, const TFitOutcome& Fit)
{
    if (Fit.Ended) {
        try {
            // Rethrown only to sort it by type: the handler for std::exception comes last, after
            // the cases needing their own treatment.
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
        // Only a compiler's message has a place without the corner it arose at.
        ShowFormulaMessage(Parent, FormulaEdit, *Fit.Message, Fit.Texts[PanelField::Rov], Fit.Drawing, {});
        return false;
    }
    return true;
}
