#include "app/gui/fit_window.h"

#include "app/panel/fit_panel.h"
#include "app/gui/control_panel.h"
#include "app/gui/fault_box.h"
#include "app/gui/view_window.h"
#include "base/float_faults.h"

bool FitPictureWindow(TControl_Panel& panel, TDraw3DWindow& view)
{
    TPanelTexts texts = panel.Texts();
    try {
        const std::optional<std::string> message =
            FitPanelWindow(texts, view.Menu.Options(), view.size().width(), view.size().height());
        if (message) {
            ShowErrorBox(&view, *message);
            return false;
        }
    } catch (const FloatFault& fault) {
        ShowFloatFault(&view, fault);
        return false;
    }
    for (PanelField field : {PanelField::X1, PanelField::X2, PanelField::Y1, PanelField::Y2})
        panel.Edit(field)->setText(QString::fromStdString(texts[field]));
    return true;
}
