/*
 * Looks up, orders, copies and prints options by walking the rows of OptionRows, so what is
 * particular to an option stays in its row. The pointers handed out point into that table and are
 * not owned by the caller.
 */
#include "app/panel/option_table.h"

#include <algorithm>

std::vector<const TOptionRow*> CommandLineOrder()
{
    std::vector<const TOptionRow*> rows;
    for (const TOptionRow& row : OptionRows) rows.push_back(&row);
    // Stable, so rows with the same UsageLine keep their table order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TOptionRow* a, const TOptionRow* b) { return a->UsageLine < b->UsageLine; });
    return rows;
}

const TOptionRow* FindOptionRow(std::string_view Flag)
{
    for (const TOptionRow& row : OptionRows)
        if (Flag == row.Flag || (row.Alias && Flag == row.Alias)) return &row;
    return nullptr;
}

void CopyOptionValue(const TOptionRow& Row, TOptionValues& From, TOptionValues& To)
{
    // Kind decides which accessor of the row is used. A new kind needs a case here, or its value
    // is silently not copied.
    switch (Row.Kind) {
    case TValueKind::PanelText: To.Texts[Row.Field] = From.Texts[Row.Field]; break;
    case TValueKind::Switch: Row.Switch(To) = Row.Switch(From); break;
    case TValueKind::Count: Row.Count(To) = Row.Count(From); break;
    case TValueKind::Generator: Row.Generator(To) = Row.Generator(From); break;
    case TValueKind::InFile: Row.File(To) = Row.File(From); break;
    case TValueKind::Number: Row.Number(To) = Row.Number(From); break;
    case TValueKind::OptionalNumber: Row.OptionalNumber(To) = Row.OptionalNumber(From); break;
    case TValueKind::Varies: Row.Varies(To) = Row.Varies(From); break;
    case TValueKind::FrameRange: Row.FrameRange(To) = Row.FrameRange(From); break;
    case TValueKind::Own: Row.Own->Copy(From, To); break;
    }
}

std::string FlagWithValue(const TOptionRow& Row)
{
    std::string text = Row.Flag;
    // A null Value leaves the bare flag.
    if (Row.Value) text.append(" ").append(Row.Value);
    return text;
}
