// The graph style in the windows: the panel's check box and the view window's "Graph style" set the same values
// the command line's --graph does, and show them in the edits and the menu.

#include <QSignalBlocker>

#include "app/gui/control_panel.h"
#include "app/gui/view_window.h"
#include "app/panel/graph_style.h"

void TControl_Panel::SetGraphStyle(bool On)
{
    TOptionValues values;
    values.Texts = Texts();
    values.Drawing = view_->Menu.Options();
    const TPanelTexts shown = values.Texts;
    if (On) {
        textsBeforeGraph_ = shown;
        ApplyGraphStyle(values, {});
    } else {
        // What the style set that no item shows goes; the edits it set go back unless changed since.
        values.Drawing.Box.reset();
        values.Drawing.ExactGrid = false;
        TOptionValues styled;
        styled.Texts = shown;
        ApplyGraphStyle(styled, {});
        for (const PanelField field : {PanelField::D, PanelField::Rough})
            if (textsBeforeGraph_ && shown[field] == styled.Texts[field])
                values.Texts[field] = (*textsBeforeGraph_)[field];
    }
    values.Drawing.Graph = On;
    for (const PanelField field : {PanelField::D, PanelField::Rough})
        if (values.Texts[field] != shown[field]) {
            Edit(field)->setText(QString::fromStdString(values.Texts[field]));
            Edit(field)->setCursorPosition(0);
        }
    view_->Menu.SetOptions(values.Drawing);
    const QSignalBlocker quiet(CheckGraph);
    CheckGraph->setChecked(On);
}
