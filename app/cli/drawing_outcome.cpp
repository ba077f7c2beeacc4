/*
 * Words a drawing's exit status and message twice: as the ending its recipe records, and as the
 * line for standard error. The recipe gets the bare message, while the line adds meaning or advice
 * taken from the request.
 */
#include "app/cli/drawing_outcome.h"

#include "app/cli/message_line.h"
#include "app/panel/requested_picture.h"
#include "base/shown_text.h"

std::string EndedAs(const TDrawOutcome& Outcome)
{
    switch (Outcome.Status) {
    case ExitFinished: return EndedText(TPictureEnd::Finished, Outcome.Message);
    case ExitMessage: return EndedText(TPictureEnd::Message, Outcome.Message);
    case ExitFault: return EndedText(TPictureEnd::Fault, Outcome.Message);
    default: return EndedText(TPictureEnd::RowsNeverEnd, Outcome.Message);
    }
}

std::string ShownOutcome(const TDrawOutcome& Outcome, const TRenderRequest& Request, const TDraw3D& Draw)
{
    if (Outcome.Message.empty()) return {};
    if (Outcome.Status == ExitFault)
        return FaultLine(Outcome.Message, ViewNeedsFreeView(Request.Texts, Request.Drawing));
    if (Outcome.Status != ExitMessage) return ShownText(Outcome.Message);
    // The variables as the drawing left them, so that the message's column is looked up with the
    // same values.
    const TFormulaVariables variables = Draw.FormulaVariables();
    return MessageLine(Outcome.Message, Request.Texts[PanelField::Rov], variables);
}
